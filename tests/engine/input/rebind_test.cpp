// Rebinding an action: a key or button another action has is refused and
// that action is named; a free one replaces the action's bindings.
#include <gtest/gtest.h>

#include "engine/input/actions.hpp"

namespace {

using eng::ActionMap;
using eng::Key;
using eng::PadButton;

// No binding is shared at the start. "jump" has two keys so that a clash with a key that is not
// the first can be tried.
constexpr const char* kMap = R"({"actions": {
  "attack": {"keys": ["J"], "pad": ["x"]},
  "jump":   {"keys": ["K", "Space"], "pad": ["a"]},
  "pause":  {"keys": ["Escape"], "pad": ["start"]}}})";

TEST(Rebind, ATakenKeyOrButtonIsRefusedAndNamesItsAction) {
  ActionMap m = ActionMap::parse(kMap, "input.json");
  // pad chooses between bind_pad and bind_key; the field the case does not use is left at its
  // default.
  struct Case {
    bool pad;
    const char* action;
    Key key;
    PadButton button;
    const char* clash;
  } cases[] = {
      {false, "attack", Key::Space, {}, "jump"},   // the second key of another action
      {false, "jump", Key::Escape, {}, "pause"},
      {true, "attack", {}, PadButton::A, "jump"},
      {true, "pause", {}, PadButton::X, "attack"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    bool known = false;
    std::string got = c.pad ? m.bind_pad(c.action, c.button, &known) : m.bind_key(c.action, c.key, &known);
    // known tells whether the action being bound exists, so it is true even for a refused binding.
    // It starts false to prove that the call sets it.
    EXPECT_TRUE(known);
    EXPECT_EQ(got, c.clash);
  }
  // Nothing changed.
  EXPECT_EQ(m.find("attack")->keys, std::vector<Key>{Key::J});
  EXPECT_EQ(m.find("attack")->pad, std::vector<PadButton>{PadButton::X});
  EXPECT_EQ(m.find("jump")->keys, (std::vector<Key>{Key::K, Key::Space}));
}

TEST(Rebind, AFreeKeyReplacesTheBindingsAndFreesTheOldOnes) {
  ActionMap m = ActionMap::parse(kMap, "input.json");
  // An empty string means no clash. U takes the place of both K and Space.
  EXPECT_EQ(m.bind_key("jump", Key::U), "");
  EXPECT_EQ(m.find("jump")->keys, std::vector<Key>{Key::U});
  EXPECT_EQ(m.bind_key("attack", Key::Space), "") << "Space left jump with the rebinding";
  EXPECT_EQ(m.bind_key("attack", Key::Space), "") << "an action's own key is no conflict";
  EXPECT_EQ(m.bind_pad("pause", PadButton::Back), "");
  EXPECT_EQ(m.find("pause")->pad, std::vector<PadButton>{PadButton::Back});
  // It starts true so that the call has to clear it. An unknown action also returns an empty
  // string, so known is the only sign of the failure, and no "fly" entry may be created.
  bool known = true;
  EXPECT_EQ(m.bind_key("fly", Key::F, &known), "");
  EXPECT_FALSE(known);
  EXPECT_EQ(m.find("fly"), nullptr);
}

}  // namespace
