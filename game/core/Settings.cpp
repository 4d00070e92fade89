/*
 * Holds the one settings record the game uses and moves it between three places: its text form,
 * its file and the running systems. from_save_text builds a checked record from JSON and
 * to_save_text writes it back. Loading fills the shared record, falls back to defaults if nothing
 * usable was read, and then applies it. Rebinding only edits the shared record after a trial on a
 * fresh map, so a caller must still apply or save for the input system to see the change.
 */
#include "game/core/Settings.hpp"

#include "game/core/Feel_Options.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/input/actions.hpp"
#include "engine/input/input_system.hpp"
#include "engine/io/content_stream.hpp"
#include "engine/io/files.hpp"
#include "engine/render/renderer.hpp"
#include "game/core/Archidata_system.hpp"
#include "game/core/Record_json.hpp"

namespace {

// The shared record. current() hands out a mutable reference to it, so an edit made there is seen
// at once by code that reads the record, while the systems fed by Apply_current keep the old
// values until it runs again.
Settings g_current;
// Why the last Load_current() refused the file; empty if it loaded or no reason was given.
std::string g_last_damage;

// Indexed by the value of Difficulty, so the order must match the enum. These strings are also
// what the settings file stores: changing one makes from_save_text refuse files written with the
// old name.
constexpr const char* kDifficultyNames[] = {"简单", "普通", "困难"};

// Enemy damage and attack pause factors per difficulty.
constexpr float kDamage[] = {0.6f, 1.0f, 1.5f};
// A factor above 1 lengthens the pause, so it runs opposite to the damage table: a 2 s pause
// becomes 3 s on 简单 and 1.4 s on 困难.
constexpr float kCooldown[] = {1.5f, 1.0f, 0.7f};

// Clamps so that a value cast from outside the enum still gives a valid index into the three-entry
// tables.
int index_of(Difficulty d) { return std::clamp(static_cast<int>(d), 0, 2); }

float finite_or(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// The data's bindings with the rebound ones of s on top; nothing without data.
std::optional<eng::ActionMap> bound_map(const Settings& s) {
  std::string path = eng::files::join(eng::files::data_path(), "input.json");
  // With no data path or no input.json there is nothing to rebind on top of, so callers get
  // nullopt and leave the current actions alone.
  if (eng::files::data_path().empty() || !eng::files::content_exists(path)) return std::nullopt;
  try {
    eng::ActionMap map = eng::ActionMap::load(path);
    // Names that don't parse are skipped, so one unknown key in the file costs only that binding
    // and the action keeps its default.
    for (const auto& [action, name] : s.keys)
      if (auto k = eng::key_from_name(name)) map.bind_key(action, *k);
    for (const auto& [action, name] : s.pad)
      if (auto b = eng::pad_button_from_name(name)) map.bind_pad(action, *b);
    return map;
  } catch (const std::exception& e) {
    eng::Log::warning(std::string("settings: bindings not applied: ") + e.what());
    return std::nullopt;
  }
}

// Shared body of both rebind calls. The binding is tried on a temporary map built from the data
// plus the current rebinds, and the store is touched only once that succeeds, so every refusal
// leaves the settings as they were. The result is empty on success, otherwise a message or the
// name of the action holding the key.
template <class Parse, class Bind>
std::string rebind(std::map<std::string, std::string>& store, const std::string& action,
                   const std::string& name, Parse parse, Bind bind) {
  auto value = parse(name);
  if (!value) return "unknown " + name;
  auto map = bound_map(g_current);
  if (!map) return "no bindings";
  bool known = false;
  std::string clash = bind(*map, action, *value, &known);
  // Tested before the clash, so an action the data doesn't define is reported as such and never
  // gets into the store.
  if (!known) return "unknown action";
  if (!clash.empty()) {
    eng::Log::info("settings: " + name + " is taken by " + clash + "; " + action + " keeps its binding");
    return clash;
  }
  store[action] = name;
  return {};
}

}  // namespace

std::string Settings::Rebind_key(const std::string& action, const std::string& key_name) {
  return rebind(
      g_current.keys, action, key_name, [](const std::string& n) { return eng::key_from_name(n); },
      [](eng::ActionMap& m, const std::string& a, eng::Key k, bool* known) {
        return m.bind_key(a, k, known);
      });
}

std::string Settings::Rebind_pad(const std::string& action, const std::string& button_name) {
  return rebind(
      g_current.pad, action, button_name,
      [](const std::string& n) { return eng::pad_button_from_name(n); },
      [](eng::ActionMap& m, const std::string& a, eng::PadButton b, bool* known) {
        return m.bind_pad(a, b, known);
      });
}

// Clears only the overrides in the record; the input system keeps its present map until the next
// Apply_current().
void Settings::Reset_bindings() {
  g_current.keys.clear();
  g_current.pad.clear();
}

const char* difficulty_name(Difficulty d) { return kDifficultyNames[index_of(d)]; }

int Settings::enemy_damage(int base) const {
  // Returns early so that 普通 gives back the exact value, with no rounding and no minimum.
  if (difficulty == Difficulty::普通) return base;
  // Rounds to the nearest whole number, halves away from zero, and never goes below 1: a base of 5
  // gives 3 on 简单, and 8 (from 7.5) on 困难.
  return std::max(1, static_cast<int>(std::lround(base * kDamage[index_of(difficulty)])));
}

float Settings::enemy_cooldown(float base) const {
  if (difficulty == Difficulty::普通) return base;
  return base * kCooldown[index_of(difficulty)];
}

std::string to_save_text(const Settings& s) {
  nlohmann::ordered_json j;
  j["language"] = s.language;
  j["screen_shake"] = s.screen_shake;
  j["hit_stop"] = s.hit_stop;
  j["reduced_flashes"] = s.reduced_flashes;
  j["show_fps"] = s.show_fps;
  j["difficulty"] = difficulty_name(s.difficulty);
  j["fullscreen"] = s.fullscreen;
  j["vsync"] = s.vsync;
  j["window"] = {s.window_width, s.window_height};
  j["keys"] = s.keys;
  j["pad"] = s.pad;
  // JSON has no NaN or infinity and the library would write null, which from_save_text refuses as
  // not a number. Falling back to 1 keeps the file readable.
  j["touch_scale"] = finite_or(s.touch_scale, 1);
  j["touch_opacity"] = finite_or(s.touch_opacity, 1);
  // Made an object explicitly so that an empty list is written as {}; a null here would fail the
  // object check on reading.
  auto positions = nlohmann::ordered_json::object();
  for (const auto& [name, at] : s.touch_positions) positions[name] = {at.first, at.second};
  j["touch_positions"] = std::move(positions);
  j["vibration"] = s.vibration;
  return j.dump(2);
}

// Fills a local record that starts from the defaults and moves it into out only at the end, so on
// failure out is untouched and error says why. A wrong type refuses the whole text, while a number
// out of range is just pulled to the nearest limit.
bool from_save_text(const std::string& text, Settings& out, std::string& error) {
  nlohmann::json j;
  if (!parse_record(text, j, error, "not a settings record")) return false;
  // Every field is optional (a file of an older game lacks the newer ones),
  // but one that is there must have the right type.
  Settings s;
  // Returns false so that a check can set the message and fail in one statement.
  auto wrong = [&](const char* key, const char* what) {
    error = std::string("\"") + key + "\" must be " + what;
    return false;
  };
  auto flag = [&](const char* key, bool& field) {
    if (!j.contains(key)) return true;
    if (!j[key].is_boolean()) return wrong(key, "true or false");
    field = j[key].get<bool>();
    return true;
  };
  // A missing key keeps the default. For touch_scale, 3 is read as 1.6 and 0.1 as 0.6.
  auto number = [&](const char* key, float& field, float lo, float hi) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number()) return wrong(key, "a number");
    field = std::clamp(j[key].get<float>(), lo, hi);
    return true;
  };
  auto names = [&](const char* key, std::map<std::string, std::string>& field) {
    if (!j.contains(key)) return true;
    if (!j[key].is_object()) return wrong(key, "an object of names");
    for (auto& [k, v] : j[key].items()) {
      if (!v.is_string()) return wrong(key, "an object of names");
      field[k] = v.get<std::string>();
    }
    return true;
  };
  if (j.contains("language")) {
    if (!j["language"].is_string()) return wrong("language", "\"zh\" or \"en\"");
    std::string lang = j["language"].get<std::string>();
    if (lang != "zh" && lang != "en") return wrong("language", "\"zh\" or \"en\"");
    s.language = lang;
  }
  if (!flag("screen_shake", s.screen_shake) || !flag("hit_stop", s.hit_stop) ||
      !flag("reduced_flashes", s.reduced_flashes) || !flag("show_fps", s.show_fps) ||
      !flag("fullscreen", s.fullscreen) || !flag("vsync", s.vsync) ||
      !flag("vibration", s.vibration))
    return false;
  if (j.contains("difficulty")) {
    const auto& d = j["difficulty"];
    bool found = false;
    // A value that isn't a string never enters the loop, so it ends in the same error as an
    // unknown name.
    for (int i = 0; i < 3 && d.is_string(); ++i)
      if (d.get<std::string>() == kDifficultyNames[i]) {
        s.difficulty = static_cast<Difficulty>(i);
        found = true;
      }
    if (!found) return wrong("difficulty", "简单, 普通 or 困难");
  }
  if (j.contains("window")) {
    const auto& w = j["window"];
    // Both entries must be whole numbers: [1280.5, 720] is refused, whereas [100, 100] passes and
    // is raised to 320 by 240 below.
    if (!w.is_array() || w.size() != 2 || !w[0].is_number_integer() || !w[1].is_number_integer())
      return wrong("window", "[width, height]");
    s.window_width = std::clamp(w[0].get<int>(), 320, 16384);
    s.window_height = std::clamp(w[1].get<int>(), 240, 16384);
  }
  if (!names("keys", s.keys) || !names("pad", s.pad)) return false;
  if (!number("touch_scale", s.touch_scale, 0.6f, 1.6f) ||
      !number("touch_opacity", s.touch_opacity, 0.2f, 1.0f))
    return false;
  if (j.contains("touch_positions")) {
    if (!j["touch_positions"].is_object()) return wrong("touch_positions", "an object");
    for (auto& [k, v] : j["touch_positions"].items()) {
      if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        return wrong("touch_positions", "an object of [x, y]");
      // A place on the screen: the button's centre as fractions of the canvas.
      s.touch_positions[k] = {std::clamp(finite_or(v[0].get<float>(), 0.5f), 0.0f, 1.0f),
                              std::clamp(finite_or(v[1].get<float>(), 0.5f), 0.0f, 1.0f)};
    }
  }
  out = std::move(s);
  return true;
}

Settings& Settings::current() { return g_current; }

const std::string& Settings::last_damage() { return g_last_damage; }

void Settings::Load_current() {
  // Cleared first because an empty reason is how a missing file is told from a damaged one further
  // down; a leftover reason would make a missing file look damaged.
  g_last_damage.clear();
  Archidata_system::RemoveStaleTemp(kFileName);
  auto loaded = Archidata_system::Load<Settings>(kFileName, &g_last_damage);
  if (loaded) {
    g_current = *loaded;
  } else {
    g_current = Settings();
    if (!g_last_damage.empty()) {
      // The player's file goes aside whole before the defaults replace it.
      Archidata_system::KeepDamaged(kFileName, g_last_damage);
      eng::Log::warning("settings: the file was damaged (" + g_last_damage +
                        "); the defaults are in use and the old file is kept as " +
                        std::string(kFileName) + ".damaged");
    }
    // Reached for a missing and a damaged file alike, so the defaults are written out in both
    // cases.
    Archidata_system::Save(kFileName, g_current);
  }
  Apply_current();
}

// Applies before writing, so the new settings take effect even if the write fails. The result
// reports the write alone.
bool Settings::Save_current() {
  Apply_current();
  return Archidata_system::Save(kFileName, g_current);
}

bool Settings::Write_current() { return Archidata_system::Save(kFileName, g_current); }

// Pushes only bindings, vsync and the feel switches; language, difficulty, fullscreen, window size
// and the touch fields are not handed on from here. A system that isn't running is skipped, so
// this can be called before they exist.
void Settings::Apply_current() {
  // Bindings: the data's map with the rebound actions on top.
  if (auto* input = eng::InputSystem::current())
    if (auto map = bound_map(g_current)) input->set_actions(std::move(*map));
  // A window presents in step with the display, or the frame limiter paces.
  if (auto* renderer = eng::Renderer::get())
    if (!renderer->headless()) renderer->set_vsync(g_current.vsync);
  // The feel switches the fight reads.
  Feel_Options& feel = Feel_Options::get();
  // These are copies, so a later change to the record reaches Feel_Options only through another
  // call.
  feel.shake = g_current.screen_shake;
  feel.hit_stop = g_current.hit_stop;
  feel.vibration = g_current.vibration;
  feel.reduced_flashes = g_current.reduced_flashes;
}
