/*
 * Turns controller JSON into AnimatorController objects and keeps them by path.
 * AnimatorLibrary::get() reads the content file and calls parse(), which runs a ControllerLoader
 * over the document and builds each state from its tracks and events. Bad input throws DataError
 * with its place in the document, so a controller is returned only when the whole text has passed.
 * parse() lets that error out, while get() logs it and remembers null.
 */
#include "engine/anim/animator_controller.hpp"
#include "engine/io/content_files.hpp"
#include "engine/io/json_read.hpp"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/io/files.hpp"

namespace eng {

using json = nlohmann::json;

// Binary search, which depends on states_ being sorted by name. The returned pointer goes into
// states_, so it is valid only while the controller lives; holders keep the shared_ptr beside it.
const AnimatorState* AnimatorController::find(const std::string& name) const {
  auto it = std::lower_bound(states_.begin(), states_.end(), name,
                             [](const AnimatorState& s, const std::string& n) { return s.name < n; });
  return it != states_.end() && it->name == name ? &*it : nullptr;
}

namespace {

using namespace json_read;  // NOLINT: the loader below reads through these helpers

Curve key_curve(const json& k, const std::string& where, bool stepped_property) {
  auto it = k.find("curve");
  // A stepped property takes no other curve: a "curve" given in its key is ignored without being
  // checked.
  if (stepped_property || it == k.end()) return stepped_property ? Curve::stepped() : Curve::linear();
  if (*it == "linear") return Curve::linear();
  if (*it == "stepped") return Curve::stepped();
  if (it->is_array() && it->size() == 4) {
    auto bad = failing(where, "curve");
    // Curve::bezier clamps both x values to 0..1 but passes y as given, so a value may overshoot
    // its keys.
    return Curve::bezier(to_float((*it)[0], bad), to_float((*it)[1], bad), to_float((*it)[2], bad),
                         to_float((*it)[3], bad));
  }
  fail(where + ".curve", "expected \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
}

// A key's value: a number, a boolean (flags) or a list of channel numbers.
void key_value(const json& k, int channels, const std::string& where, std::vector<float>& out) {
  // Values are appended flat: two keys of a 3-channel property leave 6 floats, and key i starts at
  // i * 3. This holds because every accepted form adds exactly as many values as there are
  // channels.
  auto it = k.find("value");
  if (it == k.end()) fail(where, "missing \"value\"");
  if (channels == 1 && it->is_boolean()) {
    out.push_back(it->get<bool>() ? 1.0f : 0.0f);
    return;
  }
  if (channels == 1 && it->is_number()) {
    out.push_back(to_float(*it, failing(where, "value")));
    return;
  }
  // A one-channel property also accepts a one-element list.
  if (it->is_array() && static_cast<int>(it->size()) == channels) {
    for (auto& v : *it) {
      out.push_back(to_float(v, failing(where, "value")));
    }
    return;
  }
  fail(where + ".value", "expected " + std::to_string(channels) + " number(s)");
}

}  // namespace

// Kept out of the anonymous namespace because AnimatorController befriends eng::ControllerLoader
// by name.
class ControllerLoader {
 public:
  explicit ControllerLoader(AnimatorController& c) : c_(c) {}

  void load(const json& root) {
    check_keys(root, "", {"format", "default_state", "states"});
    // A missing format is accepted; only a different one is refused.
    if (auto f = root.find("format"); f != root.end() && *f != "animator/1")
      fail("", "format", "unsupported format (this build reads \"animator/1\")");
    c_.default_state_ = text(root, "default_state", "", false);
    auto states = root.find("states");
    if (states == root.end() || !states->is_object()) fail("", "states", "expected states by name");
    for (auto& [name, s] : states->items()) c_.states_.push_back(load_state(name, s, "states." + name));
    // json objects iterate in key order, so states_ is sorted for find().
    if (!c_.default_state_.empty() && !c_.find(c_.default_state_))
      fail("", "default_state", "no state named \"" + c_.default_state_ + "\"");
  }

 private:
  AnimatorState load_state(const std::string& name, const json& s, const std::string& where) {
    check_keys(s, where, {"length", "loop", "speed", "tracks", "events"});
    AnimatorState st;
    st.name = name;
    // Collects the greatest key or event time in the state, which becomes the length when none is
    // given: keys up to 0.25 and an event at 0.5 make 0.5. An explicit length wins, even a shorter
    // one.
    float latest = 0;
    st.loop = flag(s, "loop", st.loop, where);
    st.speed = number(s, "speed", 1, where);
    if (auto tracks = s.find("tracks"); tracks != s.end()) {
      if (!tracks->is_array()) fail(where + ".tracks", "expected a list of tracks");
      for (size_t i = 0; i < tracks->size(); ++i)
        st.tracks.push_back(load_track((*tracks)[i], where + ".tracks[" + std::to_string(i) + "]", latest));
    }
    if (auto events = s.find("events"); events != s.end()) {
      if (!events->is_array()) fail(where + ".events", "expected a list of events");
      for (size_t i = 0; i < events->size(); ++i) {
        const json& e = (*events)[i];
        std::string ew = where + ".events[" + std::to_string(i) + "]";
        check_keys(e, ew, {"time", "name", "string", "float", "int"});
        EventKey key;
        auto t = e.find("time");
        if (t == e.end()) fail(ew, "time", "missing");
        key.time = to_double(*t, failing(ew, "time"));
        if (key.time < 0) fail(ew, "time", "expected a time of 0 or more");
        key.name = text(e, "name", ew, true);
        key.string_value = text(e, "string", ew, false);
        key.float_value = number(e, "float", 0, ew);
        key.int_value = integer(e, "int", key.int_value, ew);
        latest = std::max(latest, static_cast<float>(key.time));
        st.events.push_back(std::move(key));
      }
      // The file may list events in any order; the sort gives the ascending times AnimatorState
      // promises, and being stable it keeps file order among equal times.
      std::stable_sort(st.events.begin(), st.events.end(),
                       [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
    }
    st.length = number(s, "length", latest, where);
    if (st.length < 0) fail(where + ".length", "must not be negative");
    return st;
  }

  ClipTrack load_track(const json& t, const std::string& where, float& latest) {
    check_keys(t, where, {"path", "property", "keys"});
    ClipTrack track;
    track.path = text(t, "path", where, false);
    track.property = text(t, "property", where, true);
    // Looked up before the keys, because its channel count and stepped flag decide how they are
    // read.
    track.type = AnimatedProperties::find(track.property);
    if (!track.type) fail(where + ".property", "no animated property named \"" + track.property + "\"");
    Timeline& tl = track.keys;
    tl.channels = track.type->channels;
    auto keys = t.find("keys");
    if (keys == t.end() || !keys->is_array() || keys->empty()) fail(where + ".keys", "expected a list of keys");
    for (size_t i = 0; i < keys->size(); ++i) {
      const json& k = (*keys)[i];
      std::string kw = where + ".keys[" + std::to_string(i) + "]";
      check_keys(k, kw, {"time", "value", "curve"});
      float time = number(k, "time", 0, kw);
      // Keys are not sorted as events are: times 0, 0.5, 0.5 load, while 0, 0.5, 0.25 fail.
      if (time < 0 || (!tl.times.empty() && time < tl.times.back())) fail(kw + ".time", "keys must be in time order");
      tl.times.push_back(time);
      tl.curves.push_back(key_curve(k, kw, track.type->stepped));
      key_value(k, tl.channels, kw, tl.values);
      latest = std::max(latest, time);
    }
    return track;
  }

  AnimatorController& c_;
};

std::shared_ptr<const AnimatorController> AnimatorController::parse(const std::string& text_in,
                                                                    const std::string& source) {
  auto c = std::make_shared<AnimatorController>();
  c->source_ = source;
  try {
    // The controller is handed out only on return, so a throw in here discards the half-filled
    // object.
    ControllerLoader(*c).load(json_read::parse(text_in, source));
  } catch (const DataError& e) {
    throw e.in_file(source);
  } catch (const json::exception& e) {
    // A value no check above covers still reports as bad data, never escapes raw.
    throw DataError(source, {}, {}, std::string("bad value: ") + e.what());
  }
  return c;
}

namespace {
std::map<std::string, std::shared_ptr<const AnimatorController>>& controller_cache() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
  return cache;
}
}  // namespace

std::shared_ptr<const AnimatorController> AnimatorLibrary::get(const std::string& path) {
  auto& cache = controller_cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::shared_ptr<const AnimatorController> c;
  try {
    c = AnimatorController::parse(files::read_content(files::content_file(path)), path);
  } catch (const DataError& e) {
    Log::error(std::string("animator controller not loaded: ") + e.what());
  }
  // Null is cached too, so a file with bad data is logged once and not read again until clear().
  // Callers must handle null.
  cache.emplace(path, c);
  return c;
}

// Drops only the cache's references: an Animator holding a controller keeps it until its own path
// changes.
void AnimatorLibrary::clear() { controller_cache().clear(); }

}  // namespace eng
