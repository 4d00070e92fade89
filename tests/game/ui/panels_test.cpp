// The fight's panels in the real "Game" scene: one modal panel at a time,
// the frozen clock and paused music while one is open (the animated ones
// closable only once opened, unfrozen only once shut), the cutscene lock,
// Escape and the end panels, the phone's switches and the achievements.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/audio/Audio_2_Manager.hpp"
#include "game/core/ArchiveData_manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/Input_manager.hpp"
#include "game/player/player_control.hpp"
#include "game/ui/Achievement_Panel.hpp"
#include "game/ui/Focus_group.hpp"
#include "game/ui/Over_Panel.hpp"
#include "game/ui/Panel_Manger.hpp"
#include "game/ui/Pause_Panel.hpp"
#include "game/ui/Phone_panel.hpp"
#include "game/ui/UI_Manager.hpp"
#include "tests/game/ui/scene_fixture.hpp"

namespace {

// Loads the fight scene afresh for each test and drives it by taps, key presses and direct calls
// on the managers, then reads the outcome back from the scene tree, the game clock, the music
// source and the save. The tests share pm, the panel manager fetched after loading; its cur_panel
// says which panel counts as open, while the panel objects and the clock may lag behind it during
// an animation. Waits are counted in frames, 60 to a second, and go on while the game clock is
// frozen. So a test lets an opening animation run out before it expects a close to be accepted.
constexpr const char* kPanels = "HUD/Panels/";

class Panels : public scene_test::SceneTest {
 protected:
  // Uses open rather than load, so the car has gone and panels are allowed before a test body
  // begins. If the ASSERT fails, googletest skips the body, so the tests may use pm unchecked.
  void SetUp() override {
    SceneTest::SetUp();
    open("Game");
    pm = Panel_Manger::Instance.get();
    ASSERT_TRUE(pm);
    seconds(0.5f);  // the fight runs
  }
  // A missing source counts as silence, so a test that expects silence first asserts that the
  // music was playing.
  bool music_playing() {
    eng::AudioSource* s = Audio_2_Manager::Instance->Bgm_Audio_source.get();
    return s && s->is_playing();
  }
  // Tests whether the panel is active in the hierarchy, so a closed parent hides it too. A path
  // that finds nothing also gives false, so the name must match the scene's object.
  bool panel_shown(const char* name) { return shown(std::string(kPanels) + name); }
  Panel_Manger* pm = nullptr;
};

// Each panel the HUD opens by name: frozen while open, both back after closing.
struct OpenCase {
  const char* button;   // under HUD/Menu_buttons
  const char* panel;    // under HUD/Panels
  // The value cur_panel must hold while this panel is open.
  Cur_Panel cur;
  bool animated;        // closes only after its opening animation, unfreezes after its closing one
};

// One scene load per OpenCase: SetUp runs again for every parameter, so no case sees a panel left
// by another.
class EachPanel : public Panels, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(EachPanel, OpeningFreezesTheGameAndTheMusicClosingGivesBothBack) {
  const OpenCase& c = GetParam();
  ASSERT_TRUE(music_playing());
  ASSERT_TRUE(click(std::string("HUD/Menu_buttons/") + c.button));
  EXPECT_TRUE(panel_shown(c.panel));
  EXPECT_EQ(pm->cur_panel, c.cur);
  EXPECT_FLOAT_EQ(eng::Time::time_scale(), 0);
  EXPECT_FALSE(music_playing());
  // Read with the panel already open. It serves twice: the clock must still show it ten frames
  // later, and must have passed it at the end.
  float t = eng::Time::time();
  frames(10);
  EXPECT_FLOAT_EQ(eng::Time::time(), t) << "the game clock stands";

  if (c.animated) {
    // Straight away the close is refused: the opening animation still runs.
    EXPECT_FALSE(pm->Panel_open_finish);
    // A refused close leaves cur_panel as it was. Only a frame or so has passed since the click,
    // so the opening animation cannot have finished.
    pm->Close_Cur_Panel();
    EXPECT_EQ(pm->cur_panel, c.cur);
    seconds(1);  // real time drives the animation while the game is frozen
    EXPECT_TRUE(pm->Panel_open_finish);
  }
  tap_key(eng::Key::Escape);  // Escape closes the open panel
  // cur_panel clears as soon as the close is accepted, for both kinds of panel. For an animated
  // one the object and the freeze stay until its animation ends, which the next block checks.
  EXPECT_EQ(pm->cur_panel, Cur_Panel::Null);
  if (c.animated) {
    EXPECT_FLOAT_EQ(eng::Time::time_scale(), 0) << "frozen until the closing animation ends";
    EXPECT_TRUE(panel_shown(c.panel));
    // 1.2 s is 72 frames, enough for the closing animation. The plain panels skip this wait and
    // must be shut and unfrozen within the two frames of the key tap.
    seconds(1.2f);
  }
  EXPECT_FALSE(panel_shown(c.panel));
  EXPECT_FLOAT_EQ(eng::Time::time_scale(), 1);
  EXPECT_TRUE(music_playing());
  frames(2);
  EXPECT_GT(eng::Time::time(), t) << "the clock runs again";
}

// The button name becomes the test's suffix, as in Game/EachPanel...Phone, so it must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Game, EachPanel,
                         ::testing::Values(OpenCase{"Settings", "Pause_panel", Cur_Panel::pasue, false},
                                           OpenCase{"Help", "Help_panel", Cur_Panel::help, false},
                                           OpenCase{"Phone", "Phone_panel", Cur_Panel::Phone, true},
                                           OpenCase{"Achievements", "Achievement_panel",
                                                    Cur_Panel::achievement, true}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(Panels, NoSecondPanelOpensOverTheFirst) {
  ASSERT_TRUE(click("HUD/Menu_buttons/Phone"));
  // The phone's own name is in the list as well: asking for the panel that is already open must
  // change nothing either.
  for (const char* other : {"Pause", "help", "achievement", "phone"}) pm->Open_panel(other);
  EXPECT_EQ(pm->cur_panel, Cur_Panel::Phone);
  EXPECT_FALSE(panel_shown("Pause_panel"));
  EXPECT_FALSE(panel_shown("Help_panel"));
  EXPECT_FALSE(panel_shown("Achievement_panel"));
  // The HUD's buttons lie under the panel's blocker: a tap reaches none of them.
  ui().click("HUD/Menu_buttons/Help");
  // The direct ui() call runs no frame, unlike the fixture's click, so one is run here to let a
  // wrongly accepted tap show its effect.
  frames(1);
  EXPECT_FALSE(panel_shown("Help_panel"));
  // Only the defeat panel still comes: the fight has ended.
  pm->Open_panel("over");
  // The defeat panel takes over cur_panel although the phone was not closed first.
  EXPECT_EQ(pm->cur_panel, Cur_Panel::over);
  EXPECT_TRUE(panel_shown("Over_panel"));
}

TEST_F(Panels, TheOpeningCarKeepsThemShutUntilItHasDrivenOff) {
  // load stops after one frame, while the car is still on its way; open would wait until it had
  // gone. The engine is restarted, so pm has to be fetched again.
  load("Game");
  pm = Panel_Manger::Instance.get();
  ASSERT_TRUE(pm && Game_Data::Instance && Game_Data::Instance->Player);
  EXPECT_TRUE(pm->Un_open_Panel);
  EXPECT_TRUE(Game_Data::Instance->Player->game_object().active_in_hierarchy())
      << "the player is there from the start";
  eng::GameObject* car = find("Dad_Car/Car");
  ASSERT_TRUE(car);
  tap_key(eng::Key::P);
  EXPECT_EQ(pm->cur_panel, Cur_Panel::Null) << "the car is still driving";
  seconds(1.0f);
  // The view's left edge is the camera's x less half its width. It is read once here and reused
  // after the car has left.
  float camera_left = eng::Camera::main()->transform().position().x - eng::Camera::main()->half_width();
  EXPECT_GT(car->transform().position().x, camera_left) << "the car has come into the view";
  seconds(1.6f);
  EXPECT_FALSE(pm->Un_open_Panel);
  // The 1.5 leaves room for the car's body: with the edge at -8, the car's position must be left
  // of -9.5.
  EXPECT_LT(car->transform().position().x + 1.5f, camera_left) << "and has driven off again";
  tap_key(eng::Key::P);
  EXPECT_EQ(pm->cur_panel, Cur_Panel::Phone);
}

// The same key opens and closes. A tap lasts two frames, so the second press falls within the
// opening animation; the first one-second wait lets that finish, the second lets the closing one
// finish.
TEST_F(Panels, ThePhoneKeyOpensAndClosesThePhone) {
  tap_key(eng::Key::P);
  EXPECT_EQ(pm->cur_panel, Cur_Panel::Phone);
  tap_key(eng::Key::P);  // still opening: refused
  EXPECT_EQ(pm->cur_panel, Cur_Panel::Phone);
  seconds(1);
  tap_key(eng::Key::P);
  EXPECT_EQ(pm->cur_panel, Cur_Panel::Null);
  seconds(1);
  EXPECT_FALSE(panel_shown("Phone_panel"));
  EXPECT_FLOAT_EQ(eng::Time::time_scale(), 1);
}

TEST_F(Panels, NamesAreExactAndTheCutsceneLockLetsOnlyTheEndPanelsThrough) {
  pm->Open_panel("pause");  // lower-case: no such panel
  EXPECT_EQ(pm->cur_panel, Cur_Panel::Null);
  // Sets the cutscene lock that End_Game_anim lifts below. While it holds, the requests are
  // dropped, not queued: cur_panel stays Null and the clock keeps running.
  Game_Data::Instance->Player_Game_anim();
  for (const char* name : {"Pause", "phone", "help", "achievement"}) pm->Open_panel(name);
  EXPECT_EQ(pm->cur_panel, Cur_Panel::Null);
  EXPECT_FLOAT_EQ(eng::Time::time_scale(), 1);
  Game_Data::Instance->End_Game_anim();
  // A name refused a moment ago now opens, which shows that the lock, not the name, had stopped
  // it.
  pm->Open_panel("help");
  EXPECT_EQ(pm->cur_panel, Cur_Panel::help);
}

TEST_F(Panels, OnDefeatEnterChoosesRetry) {
  Game_Data::Instance->player_Dead();
  // The defeat panel does not have to appear at once; 90 frames are allowed for it.
  seconds(1.5f);
  ASSERT_TRUE(panel_shown("Over_panel"));
  auto* focus = find(std::string(kPanels) + "Over_panel")->get_component<Focus_group>();
  ASSERT_TRUE(focus && focus->focused_object());
  EXPECT_EQ(focus->focused_object()->name(), "Replay");
  // Kept only for its address, to tell the new fight's data from the old. It must not be
  // dereferenced after Enter, which loads the scene again.
  Game_Data* beaten = Game_Data::Instance.get();
  tap_key(eng::Key::Enter);
  ASSERT_TRUE(Game_Data::Instance);
  EXPECT_NE(Game_Data::Instance.get(), beaten) << "the fight was loaded again";
  EXPECT_FALSE(Game_Data::Instance->game_end) << "a new fight";
  EXPECT_FLOAT_EQ(eng::Time::time_scale(), 1);
}

TEST_F(Panels, ThePauseSlidersStoreBothVolumesAndKeepTheIconsInStep) {
  auto* pause = pm->pasue_panel.get();
  ASSERT_TRUE(click("HUD/Menu_buttons/Settings"));
  EXPECT_FLOAT_EQ(pause->bgm_slider->value(), 1) << "the stored volume";
  EXPECT_EQ(pause->bgm_icon->sprite, pause->bgm_icon_true);
  // Setting a slider acts at once: the save, the icon and the music source are checked below with
  // no frame in between. Only 0 counts as muted here; 0.25 keeps the normal icon.
  pause->bgm_slider->set_value(0);
  pause->sxf_slider->set_value(0.25f);
  auto* save = ArchiveData_manager::Instance.get();
  EXPECT_FLOAT_EQ(save->Get_Bgm_Volume(), 0);
  EXPECT_FLOAT_EQ(save->Get_Sxf_Volume(), 0.25f);
  EXPECT_EQ(pause->bgm_icon->sprite, pause->bgm_icon_fales) << "muted";
  EXPECT_EQ(pause->sxf_icon->sprite, pause->sxf_icon_true);
  EXPECT_FLOAT_EQ(Audio_2_Manager::Instance->Bgm_Audio_source->volume(), 0) << "and heard";
  // Closed and opened again, the panel shows what is stored.
  pause->Close_panel();
  ASSERT_TRUE(click("HUD/Menu_buttons/Settings"));
  EXPECT_FLOAT_EQ(pause->bgm_slider->value(), 0);
  EXPECT_EQ(pause->bgm_icon->sprite, pause->bgm_icon_fales);
  // Compared with the build's own flag instead of a fixed value, so the check holds in development
  // and other builds alike.
  EXPECT_EQ(find(std::string(kPanels) + "Pause_panel/Frame/Rules")->active_self(),
            Pause_Panel::development_build());
}

TEST_F(Panels, AnErrorOpensTheBugPanelOverTheFightUntilClosed) {
  // Logging an error is enough to open the panel, with no frame needed in between. The message is
  // searched for within the text, so other text may surround it.
  eng::Log::error("a state lost its target");
  EXPECT_TRUE(shown("HUD/Bug_panel"));
  EXPECT_NE(UI_Manager::Instance->Bug_text->text.find("[exception message]:a state lost its target"),
            std::string::npos);
  float t = eng::Time::time();
  seconds(0.5f);
  EXPECT_FLOAT_EQ(eng::Time::time(), t);
  tap_key(eng::Key::Escape);  // Escape leaves the bug panel alone
  EXPECT_TRUE(shown("HUD/Bug_panel"));
  // With no fight panel open, Escape must not bring up the pause panel behind the report either.
  EXPECT_FALSE(panel_shown("Pause_panel"));
  tap_key(eng::Key::Enter);  // the close button has the focus
  EXPECT_FALSE(shown("HUD/Bug_panel"));
  frames(2);
  EXPECT_GT(eng::Time::time(), t);
}

TEST_F(Panels, ABugReportOverThePauseLeavesTheGamePausedWhenClosed) {
  ASSERT_TRUE(click("HUD/Menu_buttons/Settings"));
  eng::Log::error("late failure");
  UI_Manager::Instance->close_bug_panel();
  // The clock was already stopped by the pause panel, so closing the report must leave the scale
  // at 0 rather than set it to 1.
  EXPECT_FLOAT_EQ(eng::Time::time_scale(), 0);
  EXPECT_TRUE(panel_shown("Pause_panel"));
}

// ---- The phone ----

TEST_F(Panels, ThePhoneSwitchesChangeThePlayerAndFourOnUnlockTheAchievementOnce) {
  player_control* p = Game_Data::Instance->Player.get();
  ASSERT_TRUE(p);
  // The speed before any switch, so the later check needs only a rise and no exact figure.
  float walk = p->speed;
  ASSERT_TRUE(click("HUD/Menu_buttons/Phone"));
  seconds(1);
  const std::string rows = std::string(kPanels) + "Phone_panel/Phone/Screen/Row_";
  for (const char* name : {"幻影", "护盾", "续航", "激光"}) {
    ASSERT_TRUE(click(rows + name + "/Switch")) << name;
    EXPECT_TRUE(shown(std::string("HUD/Buff_") + name)) << name;
  }
  EXPECT_GT(p->speed, walk) << "幻影";
  EXPECT_EQ(eng::Time::target_frame_rate(), 120);
  EXPECT_TRUE(p->Enbale_shield && p->Had_shield) << "护盾";
  EXPECT_TRUE(p->Enbale_recover) << "续航";
  EXPECT_TRUE(Input_manager::Instance->light_skill_enbale) << "激光";
  EXPECT_TRUE(shown(std::string(kPanels) + "Phone_panel/Phone/Screen/Skill_text"));
  // The laser was switched on last, so its description is the one left on the screen.
  EXPECT_EQ(pm->phone_panel->dration->text, Phone_panel::Skill_description("激光"));

  int popups = 0;
  // Subscribed after all four switches are on and before the phone closes, so the count of 1 below
  // shows that the unlock is announced on closing, not on the fourth switch.
  EventManager::instatnce().AddEvent<Achievement>("spawn_item",
                                                  eng::Delegate<Achievement>::keyed(this, "count", [&](Achievement) { ++popups; }));
  tap_key(eng::Key::Escape);
  seconds(1);
  EXPECT_FALSE(panel_shown("Phone_panel"));
  EXPECT_TRUE(ArchiveData_manager::Instance->Had_Achievement(Achievement::星核启动));
  EXPECT_EQ(popups, 1);
  EXPECT_FALSE(shown(std::string(kPanels) + "Phone_panel/Phone/Screen/Skill_text"))
      << "closing hides the description";

  // Shield off: knockdowns reach the player again.
  ASSERT_TRUE(click("HUD/Menu_buttons/Phone"));
  seconds(1);
  ASSERT_TRUE(click(rows + std::string("护盾/Switch")));
  EXPECT_FALSE(p->Enbale_shield);
  EXPECT_FALSE(shown("HUD/Buff_护盾"));
  // Back on, so all four are on again when the phone closes a second time. The count must still be
  // 1, since the achievement is already held.
  ASSERT_TRUE(click(rows + std::string("护盾/Switch")));
  tap_key(eng::Key::Escape);
  seconds(1);
  EXPECT_EQ(popups, 1) << "unlocked once";
}

// The shield switched on and off again on the phone must not leave the
// player unshakeable: knockdowns land, and a lethal hit ends the fight.
TEST_F(Panels, AShieldSwitchedOffLetsKnockdownsAndDefeatThrough) {
  player_control* p = Game_Data::Instance->Player.get();
  Phone_panel* phone = pm->phone_panel.get();
  // Called directly on the component, so the phone stays shut and the game clock keeps running for
  // the blows below.
  phone->enbale_Skill("护盾");
  phone->distenbale_Skill("护盾");
  // Switching off clears the player's enabled flag but leaves Had_shield set; the knockdown must
  // get through in just that state.
  ASSERT_TRUE(p->Had_shield) << "the shield itself is still up";
  p->On_Tumble({100, 100}, true, 2, 0.5f);
  EXPECT_EQ(p->Cur_state, state_Type_player::Tumble);
  seconds(3);
  // Damage equal to full health, so a single blow is lethal whatever the player has left. It comes
  // from one unit to the right.
  p->On_hurt(static_cast<int>(p->Max_Health), {p->transform().position().x + 1, 0}, {0, 0}, 1, true);
  seconds(4);
  EXPECT_TRUE(p->is_die);
  EXPECT_TRUE(Game_Data::Instance->game_end) << "the defeat came";
}

// ---- Achievements ----

TEST_F(Panels, TheListTicksTheUnlockedRowsOnly) {
  ArchiveData_manager::Instance->Set_Achievement(Achievement::头顶尖尖);
  ArchiveData_manager::Instance->Set_Achievement(Achievement::摇摆拳王);
  ASSERT_TRUE(click("HUD/Menu_buttons/Achievements"));
  auto& rows = pm->achievement_panel->achievement_list;
  // An ASSERT, because rows 0 and 13 are indexed directly below.
  ASSERT_EQ(rows.size(), 15u);
  for (size_t i = 0; i < rows.size(); ++i) {
    // The two achievements unlocked above sit in rows 1 and 5; the other thirteen must stay
    // unticked.
    bool ticked = i == 1 || i == 5;
    EXPECT_EQ(rows[i]->Complite_icon->active_self(), ticked) << i;
  }
  // Rows 0 and 13 are still locked, so this also shows that names appear without an unlock.
  EXPECT_EQ(rows[0]->achievement_name_txt->text, "星核,启动！");
  EXPECT_EQ(rows[13]->achievement_name_txt->text, "2024速通王");
}

TEST_F(Panels, TwoUnlocksInOneFrameShowTwoPopupsThatRemoveThemselves) {
  const std::string root = std::string(kPanels) + "Achievement_popups";
  ArchiveData_manager::Instance->Set_Achievement(Achievement::你过关);
  ArchiveData_manager::Instance->Set_Achievement(Achievement::一念神魔);
  // Both unlocks come before this frame, so neither pop-up may replace the other. The children
  // keep the order of unlocking: child 0 is the first.
  frames(1);
  EXPECT_EQ(find(root)->transform().child_count(), 2u);
  auto* first = find(root)->transform().child(0)->game_object().get_component<Achievement_show>();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Achievement_txt->text, "你过关！");
  seconds(3);
  EXPECT_EQ(find(root)->transform().child_count(), 0u);
}

TEST_F(Panels, APopupWhileFrozenStillPlaysAndGoes) {
  const std::string root = std::string(kPanels) + "Achievement_popups";
  // Opening the help panel sets the time scale to 0. A pop-up timed by the game clock would still
  // be there after the three seconds below.
  ASSERT_TRUE(click("HUD/Menu_buttons/Help"));
  ArchiveData_manager::Instance->Set_Achievement(Achievement::勇敢去做);
  frames(1);
  EXPECT_EQ(find(root)->transform().child_count(), 1u);
  seconds(3);
  EXPECT_EQ(find(root)->transform().child_count(), 0u) << "driven by real time";
}

}  // namespace
