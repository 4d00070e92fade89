#pragma once
// Named game actions bound to keys and gamepad buttons, read from
// data/input.json:
//   { "stick_dead_zone": 0.2,
//     "actions": { "attack": { "keys": ["J"], "pad": ["x"] }, ... } }
// An action is held while any of its keys or buttons is held, and pressed
// (released) in a frame in which any of them went down (up).
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/keys.hpp"

namespace eng {

class ActionMap {
 public:
  struct Action {
    std::string name;
    std::vector<Key> keys;
    std::vector<PadButton> pad;
  };

  // Both throw DataError naming the file and what is wrong.
  static ActionMap parse(std::string_view json_text, const std::string& file_name);
  static ActionMap load(const std::string& path);

  const Action* find(std::string_view name) const;
  // Rebinding: the action takes this one key (button) in place of its
  // keys (buttons). Refused when another action already has it: the answer
  // is that action's name, and nothing changes. Empty when bound (or when
  // the action is unknown: then *known is false).
  std::string bind_key(std::string_view action, Key key, bool* known = nullptr);
  std::string bind_pad(std::string_view action, PadButton button, bool* known = nullptr);
  const std::vector<Action>& actions() const { return actions_; }
  float stick_dead_zone() const { return dead_zone_; }

 private:
  std::vector<Action> actions_;  // by name
  float dead_zone_ = 0.2f;
};

}  // namespace eng
