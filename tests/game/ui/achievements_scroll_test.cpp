// The achievements sheet under a real mouse and wheel, at several screen
// sizes: it follows a drag by the pointer's canvas movement and stays within
// its two limits, whatever the screen's width or scale.
#include <gtest/gtest.h>

#include "game/ui/Achievement_Panel.hpp"
#include "game/ui/Panel_Manger.hpp"
#include "tests/game/ui/scene_fixture.hpp"

namespace {

struct Screen {
  int w, h;
};

class AchievementScroll : public scene_test::SceneTest, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    open("Game", GetParam().w, GetParam().h);
    Panel_Manger::Instance->Open_panel("achievement");
    seconds(1);  // the opening animation, on real time
    panel = Panel_Manger::Instance->achievement_panel.get();
    ASSERT_TRUE(panel && panel->is_open);
  }
  float paper_y() { return panel->paper->local_position().y; }
  // Screen pixels with y up, as input events take them.
  eng::Vec2 paper_point() {
    eng::Vec2 w = *ui().window_point_of("HUD/Panels/Achievement_panel/Paper");
    return {w.x, static_cast<float>(GetParam().h) - w.y};
  }
  void mouse(eng::Vec2 p) {
    eng::Input::inject(eng::InputEvent::mouse_move(p));
    frames(1);
  }
  void press(bool down) {
    eng::Input::inject(down ? eng::InputEvent::mouse_down(eng::MouseButton::Left)
                            : eng::InputEvent::mouse_up(eng::MouseButton::Left));
    frames(1);
  }
  Achievement_Panel* panel = nullptr;
};

TEST_P(AchievementScroll, TheSheetFollowsADragWithinItsLimits) {
  float scale = ui().scale();
  eng::Vec2 at = paper_point();
  ASSERT_FLOAT_EQ(paper_y(), panel->Botton_Height) << "at rest the sheet's top shows";
  mouse(at);
  press(true);
  ASSERT_TRUE(panel->mouse_down);
  // 100 canvas units up, in this screen's pixels.
  mouse({at.x, at.y + 100 * scale});
  frames(1);
  EXPECT_NEAR(paper_y(), panel->Botton_Height + 100, 0.5f);
  mouse({at.x, at.y + 5000 * scale});  // far past the top limit
  frames(1);
  EXPECT_FLOAT_EQ(paper_y(), panel->Top_Height);
  mouse({at.x, at.y - 5000 * scale});  // far past the bottom one
  frames(1);
  EXPECT_FLOAT_EQ(paper_y(), panel->Botton_Height);
  press(false);
  EXPECT_FALSE(panel->mouse_down);

  // Left alone, it stays; the wheel moves it, never past a limit.
  frames(10);
  EXPECT_FLOAT_EQ(paper_y(), panel->Botton_Height);
  eng::Input::inject(eng::InputEvent::wheel({0, 1}));
  frames(2);
  float after_one = paper_y();
  EXPECT_GT(after_one, panel->Botton_Height);
  EXPECT_LT(after_one, panel->Top_Height);
  for (int i = 0; i < 60; ++i) {
    eng::Input::inject(eng::InputEvent::wheel({0, 1}));
    frames(1);
  }
  EXPECT_FLOAT_EQ(paper_y(), panel->Top_Height);
}

INSTANTIATE_TEST_SUITE_P(Screens, AchievementScroll,
                         ::testing::Values(Screen{1920, 1080}, Screen{2400, 1080}, Screen{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
