// The app's own events in the real "Game" scene: leaving the window or the
// phone's screen pauses the fight and writes the save, coming back stays on
// the pause panel, the back button acts as Escape, an unplugged pad pauses.
#include <gtest/gtest.h>

#include "engine/input/input_system.hpp"
#include "game/core/Archidata_system.hpp"
#include "game/core/Settings.hpp"
#include "game/ui/Panel_Manger.hpp"
#include "tests/game/ui/scene_fixture.hpp"

namespace {

using eng::AppEvent;
using eng::InputEvent;

class AppEvents : public scene_test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    open("Game");
    pm = Panel_Manger::Instance.get();
    ASSERT_TRUE(pm);
    seconds(0.5f);  // the fight runs
    ASSERT_EQ(pm->cur_panel, Cur_Panel::Null);
  }
  void send(AppEvent e) {
    eng::Input::inject(InputEvent::app(e));
    frames(1);
  }
  Panel_Manger* pm = nullptr;
};

struct LeaveCase {
  const char* what;
  AppEvent leave, back;
  bool writes_save;
};

class EachWayOut : public AppEvents, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(EachWayOut, PausesTheFightAndComesBackOnThePausePanel) {
  const LeaveCase& c = GetParam();
  Archidata_system::DeleteSaveFile("AchiveData");
  Archidata_system::DeleteSaveFile(Settings::kFileName);
  send(c.leave);
  EXPECT_EQ(pm->cur_panel, Cur_Panel::pasue);
  EXPECT_TRUE(shown("HUD/Panels/Pause_panel"));
  float t = eng::Time::time();
  frames(30);
  EXPECT_FLOAT_EQ(eng::Time::time(), t) << "the fight does not run on unseen";
  EXPECT_EQ(Archidata_system::SaveFileExists("AchiveData"), c.writes_save);
  EXPECT_EQ(Archidata_system::SaveFileExists(Settings::kFileName), c.writes_save) << "the settings too";
  send(c.back);
  frames(30);
  EXPECT_EQ(pm->cur_panel, Cur_Panel::pasue) << "back on the pause panel, not in the fight";
  EXPECT_FLOAT_EQ(eng::Time::time(), t);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EachWayOut,
    ::testing::Values(LeaveCase{"focus", AppEvent::FocusLost, AppEvent::FocusGained, true},
                      LeaveCase{"background", AppEvent::Background, AppEvent::Foreground, true},
                      LeaveCase{"pad", AppEvent::PadLost, AppEvent::FocusGained, false}),
    [](const auto& info) { return std::string(info.param.what); });

// A second way out while paused changes nothing: the panel stays open.
TEST_F(AppEvents, LeavingWhilePausedKeepsThePanel) {
  tap_key(eng::Key::Escape);
  ASSERT_EQ(pm->cur_panel, Cur_Panel::pasue);
  send(AppEvent::FocusLost);
  EXPECT_EQ(pm->cur_panel, Cur_Panel::pasue);
}

TEST_F(AppEvents, TheBackButtonOpensAndClosesThePausePanel) {
  send(AppEvent::Back);
  EXPECT_EQ(pm->cur_panel, Cur_Panel::pasue);
  send(AppEvent::Back);
  frames(30);
  EXPECT_EQ(pm->cur_panel, Cur_Panel::Null);
  float t = eng::Time::time();
  frames(2);
  EXPECT_GT(eng::Time::time(), t) << "the fight runs again";
}

// Unplugging a pad that was in use goes through the input's own device event.
TEST_F(AppEvents, UnpluggingThePadPauses) {
  eng::Input::inject(InputEvent::pad_added(3));
  frames(1);
  ASSERT_EQ(pm->cur_panel, Cur_Panel::Null);
  eng::Input::inject(InputEvent::pad_removed(3));
  frames(1);
  EXPECT_EQ(pm->cur_panel, Cur_Panel::pasue);
}

}  // namespace
