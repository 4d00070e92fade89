// The fight session: one ending whatever calls come after it, the panel
// 1.3 s later, pause and the play clock, leaving the scene, the achievement
// counters (with and without a save manager), the player query and the
// start-up of the fight.
#include <gtest/gtest.h>

#include "engine/app/engine.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/core/ArchiveData_manager.hpp"
#include "game/ui/Over_Panel.hpp"
#include "game/ui/Sucesses_Panel.hpp"
#include "tests/game/level/level_fixture.hpp"

using level_test::LevelTest;
using testing_support::log_has;

namespace {

// Runs on the real HUD template, so the panels opened are the template's own. LevelTest::SetUp
// must come first, as it prepares the engine the managers are built in, and the one frame lets the
// session's start run before a test acts.
class Session : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    make_managers(true);
    world().instantiate(eng::PrefabLibrary::get("Game_Audio"));
    frames(1);  // start: frame rate, start time, input unlocked
  }
  // A missing panel counts as not shown, and so does an active one under an inactive parent.
  bool shown(const eng::Component* panel) const {
    return panel && panel->game_object().active_in_hierarchy();
  }
  // Steps 60 frames for each second, paused or not. Adding 0.5 rounds to the nearest frame, so 1.5
  // gives 90 even if the product falls just below.
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
};

// Each sequence of ending calls: the first decides, the rest change nothing.
struct EndingCase {
  const char* name;
  std::vector<bool> calls;  // true: Game_wine, false: player_Dead
};

class Endings : public Session, public ::testing::WithParamInterface<EndingCase> {};

// Two calls with 5 frames after each take about 0.17 s, so the first checks come well before the
// 1.3 s wait ends, and the 1.5 s then step past it. The routine logs dead_1 when it starts and
// dead_2 once its wait is over.
TEST_P(Endings, OnlyTheFirstEndingCounts) {
  const auto& calls = GetParam().calls;
  frames(30);
  const float ended = session->Game_time;  // the first ending comes now
  for (bool win : calls) {
    if (win)
      session->Game_wine();
    else
      session->player_Dead();
    frames(5);
  }
  bool won = calls.front();
  EXPECT_TRUE(session->game_end);
  EXPECT_EQ(Game_Data::Run_result().outcome, won ? eng::RunOutcome::Victory : eng::RunOutcome::Defeat)
      << "the run's printed result follows the first ending";
  EXPECT_EQ(log_count("dead_1"), 1) << "one ending routine";
  EXPECT_EQ(input->un_input, !won) << "only a defeat locks the input";
  EXPECT_EQ(played("victory"), won);
  seconds(1.5f);
  EXPECT_EQ(log_count("dead_2"), 1);
  EXPECT_EQ(shown(hud->wine_panel.get()), won);
  EXPECT_EQ(shown(hud->over_panel.get()), !won);
  EXPECT_EQ(eng::Time::time_scale(), 0) << "the end panel pauses the game";
  EXPECT_TRUE(session->On_Puase);
  EXPECT_FLOAT_EQ(Game_Data::Run_result().time, ended)
      << "the result tells when the game ended, not how long the run went on after it";
}

INSTANTIATE_TEST_SUITE_P(Session, Endings,
                         ::testing::Values(EndingCase{"win_twice", {true, true}},
                                           EndingCase{"lose_twice", {false, false}},
                                           EndingCase{"win_then_lose", {true, false}},
                                           EndingCase{"lose_then_win", {false, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

// 1.3 s is 78 frames at 60 a second. The panel may open up to one frame late but not early, and
// 1e-4 covers the rounding of frame times. The limit of 200 frames keeps a panel that never opens
// from hanging the test.
TEST_F(Session, ThePanelOpensOnePointThreeSecondsOfGameTimeAfterTheEnd) {
  session->Game_wine();
  float ended = now();
  ASSERT_TRUE(log_has("dead_1")) << "the routine runs at once up to its wait";
  float opened = -1;
  for (int i = 0; i < 200 && opened < 0; ++i) {
    frames(1);
    if (shown(hud->wine_panel.get())) opened = now();
  }
  ASSERT_GT(opened, 0);
  EXPECT_NEAR(opened - ended, 1.3f, 1.0f / 60 + 1e-4f);
  EXPECT_GE(opened - ended, 1.3f - 1e-4f);
}

TEST_F(Session, LeavingTheSceneStopsThePendingPanelAndRestoresFullSpeed) {
  // The next scene has no session of its own, so an empty Instance afterwards means that the old
  // one is gone.
  world().register_scene("Game", [](eng::World& w) { w.create("Empty"); });
  session->player_Dead();
  session->Pause_Game();
  ASSERT_EQ(eng::Time::time_scale(), 0);
  session->load_game_scene();
  EXPECT_EQ(eng::Time::time_scale(), 1) << "the replay starts at full speed";
  frames(1);
  EXPECT_FALSE(Game_Data::Instance) << "the old session went with its scene";
  // Longer than the 1.3 s wait, so a routine that outlived its scene would have logged dead_2 by
  // now.
  seconds(2);
  EXPECT_FALSE(log_has("dead_2")) << "no panel opens in the next scene";
}

// The 120 paused frames add exactly 0 to the play clock, so equality can be checked there. The
// 0.02 s tolerance around the running parts leaves room for one frame, about 0.0167 s.
TEST_F(Session, PauseFreezesThePlayClockAndTheMusicUntilResumed) {
  seconds(0.5f);
  float before = session->Game_time;
  EXPECT_NEAR(before, 0.5f, 0.02f);
  session->Pause_Game();
  EXPECT_TRUE(session->On_Puase);
  EXPECT_FALSE(input->player_input);
  EXPECT_TRUE(Audio_Manager::Instance->On_pouse);
  seconds(2);
  EXPECT_EQ(session->Game_time, before) << "frame time is 0 while paused";
  session->Unpuase_Game();
  EXPECT_FALSE(session->On_Puase);
  EXPECT_TRUE(input->player_input);
  EXPECT_FALSE(Audio_Manager::Instance->On_pouse);
  EXPECT_EQ(eng::Time::time_scale(), 1);
  seconds(0.5f);
  EXPECT_NEAR(session->Game_time, before + 0.5f, 0.02f);
}

// Explosions 4, 5 and 6, with and without a save manager: only the fifth
// grants; without the manager nothing is recorded and nothing breaks.
TEST_F(Session, TheFifthExplosionGrantsItsAchievementOnce) {
  // The pass with the manager comes first and destroys it at the end; the frame after that lets
  // Instance become empty for the second pass. The counter is set back so that both passes cross
  // the fifth explosion.
  for (bool with_save : {true, false}) {
    SCOPED_TRACE(with_save ? "with a save manager" : "without one");
    eng::GameObject* save_go = nullptr;
    if (with_save) {
      save_go = world().create("Save");
      save_go->add_component<ArchiveData_manager>();
    }
    session->Explode_Count = 0;
    std::vector<size_t> unlocked;
    for (int i = 1; i <= 6; ++i) {
      session->Add_Explode_Count();
      ArchiveData_manager* save = ArchiveData_manager::Instance.get();
      unlocked.push_back(save ? save->Get_achievement_list().size() : 0);
    }
    EXPECT_EQ(session->Explode_Count, 6);
    if (with_save) {
      EXPECT_EQ(unlocked, (std::vector<size_t>{0, 0, 0, 0, 1, 1}));
      EXPECT_TRUE(ArchiveData_manager::Instance->Had_Achievement(Achievement::勇敢去做));
      world().destroy(save_go);
      frames(1);
    } else {
      EXPECT_EQ(unlocked, (std::vector<size_t>(6, 0)));
    }
  }
}

// No frame runs after elapsed is read, so both calls see the same time. The threshold that is one
// frame short is tried first, since an achievement already granted would spoil the negative check.
TEST_F(Session, TheSpeedRunCountsUpToAndIncludingItsThreshold) {
  auto* save = world().create("Save")->add_component<ArchiveData_manager>();
  seconds(1);
  float elapsed = now() - session->Game_start_time;
  session->Achievemt_time = elapsed - 1.0f / 60;  // a frame too late
  session->Get_Game_time();
  EXPECT_FALSE(save->Had_Achievement(Achievement::速通王));
  session->Achievemt_time = elapsed;  // exactly at the threshold
  EXPECT_EQ(session->Get_Game_time(), elapsed);
  EXPECT_TRUE(save->Had_Achievement(Achievement::速通王));
}

// The point holds 9, 9 before each failing query, so 0, 0 afterwards shows that it was written and
// not just left alone.
TEST_F(Session, ThePlayerQueryFailsSafelyWithoutALivePlayer) {
  eng::Vec2 p{9, 9};
  EXPECT_FALSE(session->Get_Player_point(p));
  EXPECT_EQ(p, (eng::Vec2{0, 0}));
  make_player({3, -0.5f});
  frames(1);
  EXPECT_TRUE(session->Get_Player_point(p));
  EXPECT_NEAR(p.x, 3, 1e-4f);
  EXPECT_NEAR(p.y, -0.5f, 1e-4f);
  world().destroy(&player->game_object());
  frames(1);
  p = {9, 9};
  EXPECT_FALSE(session->Get_Player_point(p)) << "a destroyed player counts as absent";
  EXPECT_EQ(p, (eng::Vec2{0, 0}));
}

// No frame runs between the calls and their checks, so each operation has to act at once.
TEST_F(Session, TheCutsceneOperationsHideShowAndLockThePlayer) {
  make_player({3, -0.5f});
  frames(1);
  session->Hide_Player();
  session->Player_Game_anim();
  EXPECT_FALSE(player->game_object().active_self());
  EXPECT_TRUE(input->un_input);
  session->Show_Player({126, 0.32f, 0.32f});
  session->End_Game_anim();
  EXPECT_TRUE(player->game_object().active_self());
  EXPECT_EQ(player->transform().position(), (eng::Vec3{126, 0.32f, 0.32f}));
  EXPECT_FALSE(input->un_input);
}

// The fight's start: target frame rate, start time, input unlocked, the
// player shown, and the HUD layout of the platform (--touch here).
TEST_F(Session, StartUpSetsTheFrameRateUnlocksInputAndPicksTheLayout) {
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touch" : "keyboard");
    config.touch = touch;
    // touch is set before the restart so that the new engine starts with it. start_platform is
    // private to the fixture, so the platform is installed here by hand.
    restart();
    ASSERT_TRUE(eng::install_platform(*engine));
    make_managers(true);
    // A changed rate, locked input and a hidden player give the start something to set right.
    session->FrameRate = 50;
    input->un_input = true;
    make_player({0, 0});
    player->game_object().set_active(false);
    frames(3);
    EXPECT_EQ(eng::Time::target_frame_rate(), 50);
    EXPECT_FALSE(input->un_input);
    EXPECT_TRUE(player->game_object().active_self());
    EXPECT_EQ(hud->android_part->game_object().active_self(), touch);
    EXPECT_EQ(hud->pc_part->game_object().active_self(), !touch);
    EXPECT_NEAR(session->Game_start_time, 1.0f / 60, 1e-6f) << "the clock of its first frame";
  }
}

}  // namespace
