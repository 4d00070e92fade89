// In the real "Game" scene: the layout and the button prompts follow the
// device last pressed, and a cleared room shows its GO cue until the player
// has gone on.
#include <gtest/gtest.h>

#include "engine/ui/alpha_group.hpp"
#include "engine/ui/text.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/ui/UI_Manager.hpp"
#include "tests/game/ui/scene_fixture.hpp"

namespace {

using eng::InputEvent;

// Each test opens the "Game" scene afresh, injects input events or calls the room manager, lets a
// frame pass, and then reads the outcome back from the HUD by object path.
class DeviceAndCue : public scene_test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    open("Game");
    hud = UI_Manager::Instance.get();
    ASSERT_TRUE(hud);
  }
  bool touch_layout() { return shown("HUD/android_part"); }
  bool key_layout() { return shown("HUD/pc_part"); }
  std::string text_of(const std::string& path) {
    eng::GameObject* go = find(path);
    auto* t = go ? go->get_component<eng::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  // Down and up fall in separate frames, so the press is held for one whole frame before it ends.
  void touch() {
    eng::Input::inject(InputEvent::touch_down(0, {640, 360}));
    frames(1);
    eng::Input::inject(InputEvent::touch_up(0));
    frames(1);
  }
  void pad_press(eng::PadButton b) {
    eng::Input::inject(InputEvent::pad_button_down(0, b));
    frames(1);
    eng::Input::inject(InputEvent::pad_button_up(0, b));
    frames(1);
  }
  UI_Manager* hud = nullptr;
};

TEST_F(DeviceAndCue, TheTouchLayoutHidesOnPadInputAndReturnsOnTouch) {
  ASSERT_TRUE(key_layout()) << "the desktop starts on the keyboard's layout";
  touch();
  EXPECT_TRUE(touch_layout());
  EXPECT_FALSE(key_layout());
  pad_press(eng::PadButton::A);
  EXPECT_FALSE(touch_layout()) << "hidden while a pad is in use";
  EXPECT_TRUE(key_layout()) << "the prompts show the pad's buttons instead";
  eng::Input::inject(InputEvent::pad_axis(0, eng::PadAxis::LeftX, 0.1f));
  frames(1);
  EXPECT_FALSE(touch_layout()) << "a stick inside its dead zone is no use of the pad";
  touch();
  EXPECT_TRUE(touch_layout()) << "back on touch";
}

TEST_F(DeviceAndCue, PromptsShowThePadsButtonsAfterPadInputAndTheKeysAfterKeys) {
  // A prompt's path is put together from these two and the case's key: "I" gives
  // "HUD/pc_part/Key_I/Key/Letter".
  const std::string keys = "HUD/pc_part/Key_", letter = "/Key/Letter";
  // Read before any pad input, so the last check can ask for exactly the same hint text again.
  const std::string hints = text_of("HUD/pc_part/Hints/Text");
  struct Case {
    const char* key;
    const char* on_keys;
    const char* on_pad;
  };
  const Case cases[] = {{"I", "I", "Y"}, {"L", "L", "RB"}, {"K", "K", "LB"}};
  pad_press(eng::PadButton::X);
  for (const Case& c : cases) EXPECT_EQ(text_of(keys + c.key + letter), c.on_pad) << c.key;
  EXPECT_NE(text_of("HUD/pc_part/Hints/Text"), hints);
  EXPECT_NE(text_of("HUD/pc_part/Hints/Text").find("Start"), std::string::npos);
  // D is none of the three prompted keys: the letters must come back because the keyboard was
  // used, not because their own key was pressed.
  tap_key(eng::Key::D);
  for (const Case& c : cases) EXPECT_EQ(text_of(keys + c.key + letter), c.on_keys) << c.key;
  EXPECT_EQ(text_of("HUD/pc_part/Hints/Text"), hints);
}

TEST_F(DeviceAndCue, ACueShowsWhenTheWayOpensAndGoesInTheNextRoom) {
  Bound_Manager* rooms = Bound_Manager::Instance.get();
  ASSERT_TRUE(rooms);
  ASSERT_FALSE(shown("HUD/Go_cue"));
  Level_Data* room = rooms->Cur_room();
  ASSERT_TRUE(room);
  // Taken before the room is cleared. It decides both whether the skill keys should fade and
  // whether the player has an exit to pass through below.
  bool exit_waits = room->level_trigger.get() != nullptr;
  // One call per enemy in the room's count clears it without a fight.
  for (int i = 0; i < room->Enemy_Count; ++i) rooms->Update_Level_person_Count();
  frames(1);
  EXPECT_TRUE(shown("HUD/Go_cue"));
  EXPECT_EQ(text_of("HUD/Go_cue"), "GO →");
  auto* keys = find("HUD/pc_part/Key_I")->get_component<eng::AlphaGroup>();
  ASSERT_TRUE(keys);
  // Both outcomes are checked: with an exit waiting the alpha must be below 1, and without one it
  // must not have dropped.
  EXPECT_EQ(keys->alpha < 1, exit_waits) << "the skill keys fade over a waiting exit";
  seconds(1);
  EXPECT_TRUE(shown("HUD/Go_cue")) << "it stays until the player goes on";
  // The player reaches the next room: through the exit, and the wall catches up.
  if (exit_waits) rooms->Enter_next_level();
  // Clearing this flag by hand stands for the wall having caught up, and the cue must be gone one
  // frame later.
  rooms->is_follow = false;
  frames(1);
  EXPECT_FALSE(shown("HUD/Go_cue"));
  EXPECT_FLOAT_EQ(keys->alpha, 1);
}

}  // namespace
