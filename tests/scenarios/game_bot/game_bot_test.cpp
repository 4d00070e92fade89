// The real "Game" scene played by the bot through the keyboard: it clears
// the street room "第一关" (a brawler and four minions), walks into the room's exit and
// goes down the stairs into "第二关". Once as the shipped command line, once
// in process to look at what happened on the way.
#include <gtest/gtest.h>

#include "engine/physics/collider2d.hpp"

#include <fstream>
#include <regex>
#include <sstream>

#include "engine/app/platform.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/null_backend.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/time/time.hpp"
#include "game/core/EventManager.hpp"
#include "game/core/PoolManager.hpp"
#include "game/effects/VXF_Part.hpp"
#include "game/level/Bot.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/level/Camer_Manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/level/Level_Enter_Trigger.hpp"
#include "game/player/player_control.hpp"
#include "game/ui/Panel_Manger.hpp"
#include "game/ui/Phone_panel.hpp"
#include "tests/support/run_game.hpp"
#include "tests/support/test_world.hpp"

namespace {

using testing_support::read_file;

class GameBot : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
    WorldTest::SetUp();
  }
  void TearDown() override {
    WorldTest::TearDown();
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
  }
};

TEST_F(GameBot, TheCommandLineRunClearsTheFirstRoomAndEntersTheSecond) {
  std::string log = temp_dir() + "/run.log";
  auto run = testing_support::run_game({"--headless", "--scene", "Game", "--frames", "3000",
                                        "--seed", "8", "--bot", "--log", log, "--data-dir", temp_dir() + "/data"});
  ASSERT_EQ(run.code, 0) << run.output;
  std::string text = read_file(log);
  size_t first = text.find("第一关,5");
  ASSERT_NE(first, std::string::npos) << "the first room woke";
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, std::regex("第二关,([0-9]+)"))) << "the second room woke";
  EXPECT_EQ(m[1], "5");
  EXPECT_GT(static_cast<size_t>(m.position(0)), first);
  EXPECT_EQ(text.find("dead_1"), std::string::npos) << "the player survived";
}

TEST_F(GameBot, OnTheWayTheMusicPlaysHitsSoundEffectsShowAndTheWayDownOpens) {
  config.seed = 7;  // a run the bot wins (it loses the first room on some seeds)
  restart();
  ASSERT_TRUE(eng::install_platform(*engine));
  Bot::install(world());
  world().load_scene_now("Game");
  Bound_Manager* rooms = Bound_Manager::Instance.get();
  player_control* player = Game_Data::Instance->Player.get();
  ASSERT_TRUE(rooms && player);
  eng::Ref<Level_Enter_Trigger> exit = rooms->Level_Enemy[0].level_trigger;
  eng::GameObject* gate = world().find("Stair_barrier");
  ASSERT_TRUE(exit && gate);
  EXPECT_FALSE(exit->enabled()) << "closed until the room is clear";
  bool exit_opened_before_leaving = false, effects_seen = false;
  int frame = 0;
  // 50 s of game time: the bot's phone may double the frame rate.
  for (; eng::Time::time() < 50 && frame < 12000 && rooms->Cur_Level == 0; ++frame) {
    frames(1);
    if (exit->enabled()) exit_opened_before_leaving = true;
    if (!effects_seen && world().find_object_of_type<VXF_Part>()) effects_seen = true;
  }
  std::printf("entered the second room after %d frames, health %.0f\n", frame, player->Cur_Health);
  ASSERT_EQ(rooms->Cur_Level, 1);
  EXPECT_TRUE(exit_opened_before_leaving);
  EXPECT_TRUE(effects_seen);
  EXPECT_EQ(rooms->Right_Bound->position().x, 44) << "the underpass's own right wall";
  EXPECT_FLOAT_EQ(Camer_Manager::Instance->low_height, 1.41f - 7.07f)
      << "the band went down a storey";
  frames(2);
  EXPECT_FALSE(gate->get_component<eng::Collider2D>()->enabled()) << "the stairs opened";
  EXPECT_FALSE(player->is_die);
  eng::NullBackend* sounds = eng::AudioSystem::current()->null_backend();
  ASSERT_TRUE(sounds);
  auto started = [&](const std::string& part) {
    for (auto& r : sounds->records())
      if (r.op == eng::AudioOp::Play && r.clip.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(started("street")) << "the street's music";
  EXPECT_TRUE(started("whiff_") || started("hit_")) << "punches swinging or landing";
  EXPECT_TRUE(started("card_")) << "cards landing";
  EXPECT_TRUE(started("brawler_hurt")) << "the brawlers' cries";
  EXPECT_TRUE(started("land_")) << "bodies hitting the ground";
}

// At the start of each fight the bot opens the phone with the HUD's button,
// clicks the shield, the revival and the speed on and closes it with its
// button; not again in the same fight, but again in a reloaded one (a new
// player).
TEST_F(GameBot, ItSwitchesOnThePhoneBuffsThroughThePanelOncePerFight) {
  restart();
  ASSERT_TRUE(eng::install_platform(*engine));
  Bot::install(world());
  for (int fight = 0; fight < 2; ++fight) {
    SCOPED_TRACE(fight);
    world().load_scene_now("Game");
    frames(1);
    Panel_Manger* pm = Panel_Manger::Instance.get();
    player_control* player = Game_Data::Instance->Player.get();
    ASSERT_TRUE(pm && pm->phone_panel && player);
    EXPECT_FALSE(player->Enbale_shield || player->Enbale_recover || player->Enbale_Speed)
        << "a fresh fight";
    int opened = 0;
    bool frozen = false;
    Cur_Panel last = pm->cur_panel;
    for (int f = 0; f < 600; ++f) {
      frames(1);
      if (pm->cur_panel == Cur_Panel::Phone && last != Cur_Panel::Phone) ++opened;
      if (pm->cur_panel == Cur_Panel::Phone && eng::Time::time_scale() == 0) frozen = true;
      last = pm->cur_panel;
    }
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(frozen) << "the real panel, which stops the game";
    EXPECT_TRUE(player->Enbale_shield && player->Had_shield) << "护盾";
    EXPECT_TRUE(player->Enbale_recover) << "续航";
    EXPECT_TRUE(player->Enbale_Speed) << "幻影";
    for (const char* buff : {"HUD/Buff_护盾", "HUD/Buff_续航", "HUD/Buff_幻影"}) {
      eng::GameObject* icon = world().find_by_path(buff);
      EXPECT_TRUE(icon && icon->active_in_hierarchy()) << buff;
    }
    EXPECT_EQ(pm->cur_panel, Cur_Panel::Null);
    EXPECT_FALSE(pm->phone_panel->game_object().active_in_hierarchy()) << "closed again";
    EXPECT_FLOAT_EQ(eng::Time::time_scale(), 1);
  }
}

// The whole game as the shipped command line plays it with the bot: from
// the main menu (it clicks start) through every room in order, the waves,
// the boss hall's cutscene and the boss, to the victory.
TEST_F(GameBot, FromTheMenuItPlaysEveryRoomInOrderToTheVictory) {
  std::string log = temp_dir() + "/run.log";
  auto run = testing_support::run_game({"--headless", "--bot", "--frames", "60000", "--seed", "1",
                                        "--log", log, "--data-dir", temp_dir() + "/data"});
  ASSERT_EQ(run.code, 0) << run.output;
  std::string text = read_file(log);
  size_t at = text.find("start Game");
  ASSERT_NE(at, std::string::npos) << "the menu started the fight";
  for (const char* room : {"第一关,", "第二关,", "第三关楼梯间,", "第三关,", "第四关,", "铜人阵,", "第五关,"}) {
    size_t next = text.find(std::string("] ") + room, at);
    ASSERT_NE(next, std::string::npos) << room << " woke after the one before";
    at = next;
  }
  EXPECT_NE(run.output.find("result: victory room=第五关"), std::string::npos) << run.output;
}

// The boss hall alone: the bot wins the fight, the boss's death opens the
// victory panel.
TEST_F(GameBot, ItBeatsTheBossInItsHall) {
  config.seed = 3;
  restart();
  ASSERT_TRUE(eng::install_platform(*engine));
  Bot::install(world());
  world().load_scene_now("Boss_Test");
  frames(1);
  Game_Data* session = Game_Data::Instance.get();
  Panel_Manger* pm = Panel_Manger::Instance.get();
  ASSERT_TRUE(session && pm && session->Player);
  // Two minutes of game time at most (the phone's speed makes it 120 frames a second).
  for (int f = 0; f < 120 * 120 && pm->cur_panel != Cur_Panel::sucesses; ++f) {
    frames(1);
    ASSERT_FALSE(pm->cur_panel == Cur_Panel::over) << "the bot lost, at " << eng::Time::time() << " s";
  }
  std::printf("won after %.1f s of game time\n", eng::Time::time());
  EXPECT_EQ(pm->cur_panel, Cur_Panel::sucesses);
  ASSERT_TRUE(session->Korvan);
  EXPECT_TRUE(session->Korvan->is_die);
}

}  // namespace

