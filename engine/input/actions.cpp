/*
 * Builds the action map from JSON and changes its bindings at run time. load reads the file and
 * hands its text to parse, which checks the top level and has read_action turn each entry's names
 * into key and button codes. The first bad entry throws, so a half-read map is never returned.
 * Both bind functions share bind_one, which differs only in the list it edits.
 */
#include "engine/input/actions.hpp"

#include "engine/io/content_files.hpp"
#include "engine/io/json_read.hpp"

namespace eng {

using json_read::json;

namespace {

ActionMap::Action read_action(const std::string& name, const json& body) {
  std::string where = "actions." + name;
  json_read::check_keys(body, where, {"keys", "pad"});
  ActionMap::Action a{name, {}, {}};
  for (const char* field : {"keys", "pad"}) {
    const json& list = json_read::list(body, field, where);
    for (size_t i = 0; i < list.size(); ++i) {
      // The path in error messages, such as actions.attack.keys[0].
      std::string at = where + "." + field + "[" + std::to_string(i) + "]";
      const std::string& n = json_read::to_text(list[i], json_read::failing(at, nullptr));
      // The first letter is enough to tell the two field names apart.
      if (field[0] == 'k') {
        auto k = key_from_name(n);
        if (!k) json_read::fail(at, {}, "unknown key \"" + n + "\"");
        a.keys.push_back(*k);
      } else {
        auto b = pad_button_from_name(n);
        if (!b) json_read::fail(at, {}, "unknown pad button \"" + n + "\"");
        a.pad.push_back(*b);
      }
    }
  }
  return a;
}

}  // namespace

ActionMap ActionMap::parse(std::string_view text, const std::string& file) {
  try {
    json root = json_read::parse(std::string(text), file);
    json_read::check_keys(root, "", {"stick_dead_zone", "actions"});
    ActionMap map;
    map.dead_zone_ = json_read::number(root, "stick_dead_zone", map.dead_zone_, "");
    // Zero is allowed and 1 is not, as a dead zone of 1 would cover the stick's full travel.
    if (map.dead_zone_ < 0 || map.dead_zone_ >= 1)
      json_read::fail("", "stick_dead_zone", "must be a number from 0 to below 1");
    if (!root.contains("actions")) json_read::fail("", "actions", "missing");
    for (auto& [name, body] : json_read::object(root, "actions", "").items())
      map.actions_.push_back(read_action(name, body));
    return map;
  } catch (const DataError& e) {
    // Errors raised above name only the place inside the JSON; the file name is added here.
    throw e.in_file(file);
  }
}

ActionMap ActionMap::load(const std::string& path) { return parse(files::read_content(path), path); }

const ActionMap::Action* ActionMap::find(std::string_view name) const {
  for (const auto& a : actions_)
    if (a.name == name) return &a;
  // A found pointer aims into actions_, so it must not outlive the map.
  return nullptr;
}

namespace {

template <class T, class Member>
std::string bind_one(std::vector<ActionMap::Action>& actions, std::string_view name, T value,
                     Member member, bool* known) {
  ActionMap::Action* target = nullptr;
  for (auto& a : actions)
    if (a.name == name) target = &a;
  // Set before the early return, because an empty answer alone could also mean success.
  if (known) *known = target != nullptr;
  if (!target) return {};
  // All other actions are checked before anything is written, so a refusal leaves every binding as
  // it was.
  for (const auto& a : actions) {
    if (&a == target) continue;
    for (T v : a.*member)
      if (v == value) return a.name;
  }
  target->*member = {value};
  return {};
}

}  // namespace

std::string ActionMap::bind_key(std::string_view action, Key key, bool* known) {
  return bind_one(actions_, action, key, &Action::keys, known);
}

std::string ActionMap::bind_pad(std::string_view action, PadButton button, bool* known) {
  return bind_one(actions_, action, button, &Action::pad, known);
}

}  // namespace eng
