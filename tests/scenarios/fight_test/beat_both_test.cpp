// The real Fight_Test scene, headless, driven by a scripted player
// (beat_both.input): the player walks up to the two brawlers and keeps its
// combo going until both are beaten, and survives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "engine/app/platform.hpp"
#include "engine/scene/game_object.hpp"
#include "game/core/Feel_Options.hpp"
#include "game/enemies/brawler/Man_Control.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/player_control.hpp"
#include "game/ui/UI_Manager.hpp"
#include "tests/support/test_world.hpp"

namespace {

using T = state_Type_player;

class FightScene : public testing_support::WorldTest {
 protected:
  void start(const std::string& script) {
    engine.reset();
    config.input_script = script;
    engine = std::make_unique<eng::Engine>(config);
    ASSERT_TRUE(eng::install_platform(*engine));
    world().set_scene_folder(testing_support::content_dir() + "/scenes");
    world().load_scene_now("Fight_Test");
  }
  template <class C>
  C* find(const std::string& name) {
    eng::GameObject* go = world().find(name);
    return go ? go->get_component<C>() : nullptr;
  }
};

TEST_F(FightScene, TheScriptedPlayerBeatsBothBrawlers) {
  // The script is timed frame by frame against a clock that never holds on a hit.
  Feel_Options::get().hit_stop = false;
  start(std::string(GAME_SOURCE_DIR) + "/tests/scenarios/fight_test/beat_both.input");
  auto* player = find<player_control>("Player");
  eng::Ref<Man_Control> b1 = find<Man_Control>("Brawler_1");
  eng::Ref<Man_Control> b2 = find<Man_Control>("Brawler_2");
  ASSERT_TRUE(player && b1 && b2);
  // Frames worth a look (the run is deterministic, so the game binary's
  // --screenshot at these frames shows the same moments).
  long strike = -1, flying = -1, lying = -1;
  bool player_knocked = false, got_up = false;
  int frame = 0;
  int best_combo = 0;  // the longest chain the HUD counted
  for (; frame < 3600 && (b1 || b2); ++frame) {
    frames(1);
    best_combo = std::max(best_combo, UI_Manager::Instance->Cur_Combo_count);
    if (player->Cur_state == T::Tumble) player_knocked = true;
    if (player_knocked && (player->Cur_state == T::idle || player->Cur_state == T::walk ||
                           player->Cur_state == T::attack))
      got_up = true;
    if (strike < 0 && player->Cur_state == T::attack && player->cur_attack_id == 2 &&
        player->spine->current_animation() == "普攻_2")
      strike = frame;
    for (Man_Control* b : {b1.get(), b2.get()}) {
      if (!b) continue;
      float height = b->Modle->position().y - b->Tumble_state->Ground_Height;
      if (flying < 0 && b->Cur_state == T::Tumble && height > 0.3f) flying = frame;
      if (lying < 0 && b->Cur_state == T::OnGround) lying = frame + 10;
    }
  }
  std::printf("beaten after %d frames; strike %ld, flying %ld, lying %ld; knocked %d\n", frame,
              strike, flying, lying, int(player_knocked));
  EXPECT_FALSE(b1) << "the first brawler was beaten and removed";
  EXPECT_FALSE(b2) << "the second brawler was beaten and removed";
  EXPECT_FALSE(player->is_die);
  EXPECT_GT(player->Cur_Health, 0);
  EXPECT_FALSE(Game_Data::Instance->game_end);
  EXPECT_EQ(Bound_Manager::Instance->Cur_Level, 1) << "the room counted both kills";
  EXPECT_GT(best_combo, 10);
  EXPECT_GE(strike, 0);
  EXPECT_GE(flying, 0) << "a brawler was launched";
  EXPECT_GE(lying, 0);
  // The brawlers fight back: the script's player is knocked down once and
  // gets up to finish the fight (a change that makes them harmless shows here).
  EXPECT_TRUE(player_knocked) << "the brawlers never knocked the player down";
  EXPECT_TRUE(got_up) << "the player got back up after the knockdown";
  Feel_Options::reset();
}

}  // namespace
