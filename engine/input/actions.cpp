#include "engine/input/actions.hpp"

#include <nlohmann/json.hpp>

#include "engine/io/files.hpp"
#include "engine/scene/serialize.hpp"

namespace eng {

using json = nlohmann::ordered_json;

ActionMap ActionMap::parse(std::string_view text, const std::string& file) {
  auto fail = [&](const std::string& why) { throw DataError(file + ": " + why); };
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    fail(std::string("malformed JSON: ") + e.what());
  }
  if (!root.is_object()) fail("expected an object with \"actions\"");
  ActionMap map;
  for (auto& [key, value] : root.items()) {
    if (key == "stick_dead_zone") {
      if (!value.is_number() || value.get<double>() < 0 || value.get<double>() >= 1)
        fail("stick_dead_zone must be a number from 0 to below 1");
      map.dead_zone_ = value.get<float>();
    } else if (key != "actions") {
      fail("unknown field \"" + key + "\"");
    }
  }
  if (!root.contains("actions") || !root["actions"].is_object())
    fail("\"actions\" must be an object of action names");
  for (auto& [name, body] : root["actions"].items()) {
    std::string where = "action \"" + name + "\": ";
    if (!body.is_object()) fail(where + "expected {\"keys\": [...], \"pad\": [...]}");
    Action a{name, {}, {}};
    for (auto& [field, list] : body.items()) {
      if (field != "keys" && field != "pad") fail(where + "unknown field \"" + field + "\"");
      if (!list.is_array()) fail(where + "\"" + field + "\" must be a list of names");
      for (auto& item : list) {
        if (!item.is_string()) fail(where + "\"" + field + "\" must be a list of names");
        std::string n = item.get<std::string>();
        if (field == "keys") {
          auto k = key_from_name(n);
          if (!k) fail(where + "unknown key \"" + n + "\"");
          a.keys.push_back(*k);
        } else {
          auto b = pad_button_from_name(n);
          if (!b) fail(where + "unknown pad button \"" + n + "\"");
          a.pad.push_back(*b);
        }
      }
    }
    map.actions_.push_back(std::move(a));
  }
  return map;
}

ActionMap ActionMap::load(const std::string& path) {
  std::string error;
  auto text = files::read_all(path, &error);
  if (!text) throw DataError(error);
  return parse(*text, path);
}

const ActionMap::Action* ActionMap::find(std::string_view name) const {
  for (const auto& a : actions_)
    if (a.name == name) return &a;
  return nullptr;
}

}  // namespace eng
