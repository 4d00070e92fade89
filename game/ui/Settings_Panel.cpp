/*
 * Shows the current Settings as row labels and turns button presses into changes of them. Refresh
 * writes the labels from Settings::current() and the input system's action map; a changed row is
 * saved, applied to the touch layouts and shown again. Rebinding spans several frames: Listen_key
 * or Listen_pad starts a wait, update catches the press, and take tries the binding. A file-wide
 * count of shown panels and the frame of the last close tell other code whether the pause key
 * belongs to a settings panel.
 */
#include "game/ui/Settings_Panel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/app/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/keys.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/alpha_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/core/Settings.hpp"
#include "game/ui/Focus_group.hpp"
#include "game/ui/Text_table.hpp"
#include "game/ui/Touch_Layout.hpp"
#include "game/ui/Touch_Layout_Editor.hpp"

ENG_REGISTER_COMPONENT(Settings_Panel);
ENG_METHOD(Settings_Panel, Open);
ENG_METHOD(Settings_Panel, Close);
ENG_METHOD(Settings_Panel, Change);
ENG_METHOD(Settings_Panel, Listen_key);
ENG_METHOD(Settings_Panel, Listen_pad);
ENG_METHOD(Settings_Panel, Reset_controls);
ENG_METHOD(Settings_Panel, Edit_touch_layout);

namespace {

// A count rather than a flag, so that one panel closing while another is still shown does not give
// the pause keys back. on_enable and on_disable must stay paired for it to return to zero.
int g_shown_panels = 0;       // settings panels shown now
long g_closed_frame = -1;     // the frame the last one closed
constexpr float kTouchScales[] = {0.8f, 1.0f, 1.2f, 1.4f};
constexpr float kTouchOpacities[] = {0.4f, 0.6f, 0.8f, 1.0f};

// The next of a short list of steps after the value nearest to now.
template <size_t N>
float next_step(const float (&steps)[N], float now) {
  // Finds the step nearest to now first, because a stored value need not be one of the steps. With
  // the touch scales, 1.05 is nearest to 1.0 and gives 1.2, and 1.4 wraps round to 0.8. On a tie
  // the earlier step counts as nearest.
  size_t at = 0;
  for (size_t i = 1; i < N; ++i)
    if (std::fabs(steps[i] - now) < std::fabs(steps[at] - now)) at = i;
  return steps[(at + 1) % N];
}

std::string on_off(bool on) { return Text_table::get(on ? "value.on" : "value.off"); }

std::string percent(float f) { return std::to_string(static_cast<int>(std::lround(f * 100))) + "%"; }

// Depth first, with the root itself included; the first match in child order wins, so a name used
// twice below the root reaches only the earlier object.
eng::GameObject* find_named(eng::Transform& root, const std::string& name) {
  if (root.game_object().name() == name) return &root.game_object();
  for (eng::Transform* c : root.children())
    if (auto* go = find_named(*c, name)) return go;
  return nullptr;
}

void click() {
  if (auto* a = Audio_Manager::Instance.get()) a->Play_vxf_audio(Audio_Type::SFX, "UI_大按钮通用");
}

std::string action_label(const std::string& action) { return Text_table::get("action." + action); }

// The pad's buttons as their faces and shoulders read.
std::string pad_label(eng::PadButton b) {
  switch (b) {
    case eng::PadButton::LeftShoulder: return "LB";
    case eng::PadButton::RightShoulder: return "RB";
    case eng::PadButton::LeftStick: return "LS";
    case eng::PadButton::RightStick: return "RS";
    case eng::PadButton::DpadUp: return "UP";
    case eng::PadButton::DpadDown: return "DOWN";
    case eng::PadButton::DpadLeft: return "LEFT";
    case eng::PadButton::DpadRight: return "RIGHT";
    default: break;
  }
  std::string out(eng::pad_button_name(b));
  // The lambda takes an unsigned char because toupper is undefined for negative char values.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}

// Joins all the action's keys, or its pad buttons, with spaces. Without an input system, for an
// unknown action or for one with nothing bound, the result is a dash, so the label is not left
// blank.
std::string bound_names(const std::string& action, bool pad) {
  auto* input = eng::InputSystem::current();
  const eng::ActionMap::Action* a = input ? input->actions().find(action) : nullptr;
  std::string out;
  if (a && pad) {
    for (auto b : a->pad) out += (out.empty() ? "" : " ") + pad_label(b);
  } else if (a) {
    for (auto k : a->keys) out += (out.empty() ? "" : " ") + std::string(eng::key_name(k));
  }
  return out.empty() ? "—" : out;
}

}  // namespace

// These names serve twice: as actions looked up in the input map, and as the endings of the "Key_"
// and "Pad_" row objects. A new entry needs both, or its row shows a dash or is skipped.
const std::vector<std::string>& Settings_Panel::Actions() {
  static const std::vector<std::string> list = {"attack", "run", "skill_1", "skill_2", "skill_3", "pause", "phone"};
  return list;
}

void Settings_Panel::visit_fields(eng::FieldVisitor& v) {
  v.field("notice", notice);
  v.field("over", over);
  v.field("touch_editor", touch_editor);
}

// Clears whatever an earlier showing left behind: a wait for a key, an open touch editor, a
// release still to be ignored. The wait has to end before Refresh, or its row would still show the
// ellipsis.
void Settings_Panel::on_enable() {
  ++g_shown_panels;
  finish_listening();
  if (touch_editor) touch_editor->game_object().set_active(false);  // the panel opens on its rows
  taken_key_ = taken_pad_ = -1;
  // A damaged file was replaced by the defaults at start: the player hears of it here.
  say(Settings::last_damage().empty() ? std::string() : Text_table::get("settings.damaged"));
  Refresh();
}

void Settings_Panel::Open() {
  click();
  game_object().set_active(true);
}

void Settings_Panel::Close() {
  click();
  finish_listening();
  game_object().set_active(false);
}

void Settings_Panel::say(const std::string& text) {
  if (notice) notice->text = text;
}

// The static empty string gives the returned reference something lasting to point at when there is
// no notice label.
const std::string& Settings_Panel::notice_text() const {
  static const std::string none;
  return notice ? notice->text : none;
}

// A missing row, "Value" child or Text is skipped silently, so a layout may leave rows out.
void Settings_Panel::set_value(const std::string& row_object, const std::string& text) {
  eng::GameObject* row = find_named(transform(), row_object);
  if (!row) return;
  eng::GameObject* value = find_named(row->transform(), "Value");
  if (auto* t = value ? value->get_component<eng::Text>() : nullptr) t->text = text;
}

void Settings_Panel::Refresh() {
  const Settings& s = Settings::current();
  set_value("Row_language", Text_table::get(s.language == "en" ? "value.en" : "value.zh"));
  set_value("Row_shake", on_off(s.screen_shake));
  set_value("Row_hit_stop", on_off(s.hit_stop));
  set_value("Row_flashes", on_off(s.reduced_flashes));
  set_value("Row_fps", on_off(s.show_fps));
  // Indexed by the numeric value of Difficulty, so the order and number of entries must match that
  // enum; Change steps through the same three values.
  static const char* kDifficulty[] = {"value.easy", "value.normal", "value.hard"};
  set_value("Row_difficulty", Text_table::get(kDifficulty[static_cast<int>(s.difficulty)]));
  set_value("Row_display", Text_table::get(s.fullscreen ? "value.fullscreen" : "value.window"));
  set_value("Row_vsync", on_off(s.vsync));
  set_value("Row_vibration", on_off(s.vibration));
  set_value("Row_touch_size", percent(s.touch_scale));
  set_value("Row_touch_opacity", percent(s.touch_opacity));
  for (const auto& action : Actions()) {
    // At most one of the two rows of the awaited action shows the ellipsis, chosen by listen_pad_;
    // the others show their bindings.
    bool key_wait = listening() && !listen_pad_ && listen_action_ == action;
    bool pad_wait = listening() && listen_pad_ && listen_action_ == action;
    set_value("Key_" + action, key_wait ? "…" : bound_names(action, false));
    set_value("Pad_" + action, pad_wait ? "…" : bound_names(action, true));
  }
}

void Settings_Panel::Change(const std::string& row) {
  click();
  Settings& s = Settings::current();
  if (row == "language") s.language = s.language == "zh" ? "en" : "zh";
  else if (row == "shake") s.screen_shake = !s.screen_shake;
  else if (row == "hit_stop") s.hit_stop = !s.hit_stop;
  else if (row == "flashes") s.reduced_flashes = !s.reduced_flashes;
  else if (row == "fps") s.show_fps = !s.show_fps;
  else if (row == "difficulty") s.difficulty = static_cast<Difficulty>((static_cast<int>(s.difficulty) + 1) % 3);
  else if (row == "display") {
    // The setting flips even when there is no engine or no toggle to call; only the switch of the
    // window depends on those.
    s.fullscreen = !s.fullscreen;
    eng::Engine* engine = eng::Engine::current();
    if (engine && engine->windowed() && engine->toggle_fullscreen) engine->toggle_fullscreen();
  } else if (row == "vsync") s.vsync = !s.vsync;
  else if (row == "vibration") s.vibration = !s.vibration;
  else if (row == "touch_size") s.touch_scale = next_step(kTouchScales, s.touch_scale);
  else if (row == "touch_opacity") s.touch_opacity = next_step(kTouchOpacities, s.touch_opacity);
  else {
    // An unknown name returns here, before anything is saved or redrawn.
    eng::Log::warning("settings: no row " + row);
    return;
  }
  // Runs for every known row, not just the touch ones. Clearing the notice also removes an earlier
  // refusal or damage message.
  Settings::Save_current();
  Apply_touch_layout();
  say({});
  Refresh();
}

void Settings_Panel::Listen_key(const std::string& action) {
  click();
  listen_action_ = action;
  listen_pad_ = false;
  // Remembered so that update ignores input for the rest of this frame; otherwise the key press
  // that activated the row could be taken as the new binding.
  listen_frame_ = eng::Time::frame_count();
  // Stays held for as long as the wait lasts; finish_listening releases it, so every way out of a
  // wait has to go through there.
  if (auto* g = game_object().get_component<Focus_group>()) g->held = true;
  say(Text_table::get("settings.press_key"));
  Refresh();
}

void Settings_Panel::Listen_pad(const std::string& action) {
  // Listen_key sets listen_pad_ to false and draws the key row as waiting. The flag therefore has
  // to be set after the call, and the second Refresh moves the ellipsis to the pad row.
  Listen_key(action);
  listen_pad_ = true;
  Refresh();
}

void Settings_Panel::finish_listening() {
  // An empty action is what listening() reads as not waiting. The pad flag and the frame may keep
  // old values, since the next Listen_key sets both.
  listen_action_.clear();
  if (auto* g = game_object().get_component<Focus_group>()) g->held = false;
}

// Ignored unless a key is being waited for, so a key name cannot end a wait for a pad button;
// Take_pad mirrors this.
void Settings_Panel::Take_key(const std::string& key_name) {
  if (listening() && !listen_pad_) take(key_name);
}

void Settings_Panel::Take_pad(const std::string& button_name) {
  if (listening() && listen_pad_) take(button_name);
}

void Settings_Panel::take(const std::string& name) {
  // Copied first, because finish_listening clears listen_action_.
  std::string action = listen_action_;
  bool pad = listen_pad_;
  finish_listening();
  // Rebind returns the action that already holds the key or button, or an empty string when the
  // binding was made. On a clash nothing is saved, and the "{}" in the notice is replaced by that
  // action's label.
  std::string clash = pad ? Settings::Rebind_pad(action, name) : Settings::Rebind_key(action, name);
  if (clash.empty()) Settings::Save_current();
  std::string taken = Text_table::get("settings.taken");
  if (auto at = taken.find("{}"); at != std::string::npos && !clash.empty())
    taken.replace(at, 2, action_label(clash));
  say(clash.empty() ? std::string() : taken);
  Refresh();
}

// Resets bindings and the touch layout only; language, difficulty and the other rows keep their
// values. Clearing touch_positions lets Apply_touch_layout put moved buttons back where the
// layout's data has them.
void Settings_Panel::Reset_controls() {
  click();
  finish_listening();
  Settings& s = Settings::current();
  Settings::Reset_bindings();
  s.touch_scale = 1;
  s.touch_opacity = 1;
  s.touch_positions.clear();
  Settings::Save_current();
  Apply_touch_layout();
  say({});
  Refresh();
}

void Settings_Panel::Edit_touch_layout() {
  // A pending wait is dropped first, because update returns at the editor's branch and would not
  // serve it while the editor is up.
  finish_listening();
  say({});
  if (touch_editor) touch_editor->Open();
}

// The order of the checks matters: each case returns, so one key event does one thing. The panel
// underneath comes first, then the touch editor, a pending wait, the release of a key just taken,
// and last the pause action that closes the panel.
void Settings_Panel::update() {
  // The panel underneath closed (the pause panel through the manager): this one goes with it.
  if (over && !over->active_self()) {
    finish_listening();
    game_object().set_active(false);
    return;
  }
  using eng::Input;
  // The editor of the touch layout is up: the pause key (Escape, Start, the back button) closes it.
  if (touch_editor && touch_editor->game_object().active_self()) {
    if (Input::get_action_released("pause")) touch_editor->Close();
    return;
  }
  if (listening()) {
    if (eng::Time::frame_count() == listen_frame_) return;
    // Escape gives up waiting (on its release, so the pause key does not act); the binding stays.
    if (Input::get_key_up(eng::Key::Escape)) {
      finish_listening();
      say({});
      Refresh();
      return;
    }
    if (!listen_pad_) {
      // When several keys go down in one frame, the lowest code is taken. Escape is passed over
      // because its release cancels the wait, so it cannot be bound here.
      for (int k = 1; k < eng::kKeyCount; ++k) {
        auto key = static_cast<eng::Key>(k);
        if (key == eng::Key::Escape || !Input::get_key_down(key)) continue;
        // Noted before the binding is tried, so the release is swallowed even when the key is
        // refused. If pause is bound to P, for example, letting go of P would otherwise count as
        // the pause action and close the panel.
        taken_key_ = k;
        Take_key(std::string(eng::key_name(key)));
        return;
      }
    } else {
      for (int b = 0; b < eng::kPadButtonCount; ++b) {
        auto button = static_cast<eng::PadButton>(b);
        if (!Input::pad_button_down(button)) continue;
        taken_pad_ = b;
        Take_pad(std::string(eng::pad_button_name(button)));
        return;
      }
    }
    // Nothing pressed yet: returning here keeps the pause action from closing the panel during the
    // wait.
    return;
  }
  // The key just bound comes up: that is not the pause key closing the panel.
  if (taken_key_ >= 0 && Input::get_key_up(static_cast<eng::Key>(taken_key_))) {
    taken_key_ = -1;
    return;
  }
  if (taken_pad_ >= 0 && Input::pad_button_up(static_cast<eng::PadButton>(taken_pad_))) {
    taken_pad_ = -1;
    return;
  }
  if (Input::get_action_released("pause")) Close();
}

void Settings_Panel::on_disable() {
  --g_shown_panels;
  // Noted however the panel was hidden, so the release that closed it still counts as the panel's
  // for the rest of this frame.
  g_closed_frame = eng::Time::frame_count();
}

// Undoes one layer per call, in the same order as update, and returns after the first panel found.
bool Settings_Panel::Back_one_step() {
  eng::World* w = eng::World::current_or_null();
  if (!w) return false;
  for (Settings_Panel* p : w->find_objects_of_type<Settings_Panel>()) {
    if (p->touch_editor && p->touch_editor->game_object().active_self()) {
      p->touch_editor->Close();
    } else if (p->listening()) {
      p->finish_listening();
      p->say({});
      p->Refresh();
    } else {
      p->Close();
    }
    return true;
  }
  return false;
}

bool Settings_Panel::Takes_pause_keys() {
  // The frame comparison makes the answer independent of whether the asking code runs before or
  // after the panel's update in the closing frame.
  return g_shown_panels > 0 || g_closed_frame == eng::Time::frame_count();
}

void Settings_Panel::Apply_touch_layout() { Touch_Layout::Apply_all(); }

void Settings_Panel::Apply_touch_layout(eng::GameObject& layout) {
  // Added on demand, so a layout whose data lacks the component still follows the settings.
  auto* t = layout.get_component<Touch_Layout>();
  if (!t) t = layout.add_component<Touch_Layout>();
  // An inactive layout lays itself out when it is shown.
  if (layout.active_in_hierarchy()) t->Apply();
}
