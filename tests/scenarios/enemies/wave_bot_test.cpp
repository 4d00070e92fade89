// The bot (--bot) in the bronze-men room ("Wave_Test"), over several seeds:
// it clears the room (all four waves and the god-demon) on most of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "game/level/Bound_Manager.hpp"
#include "game/level/Room_AuIhuman.hpp"
#include "tests/scenarios/enemies/enemy_scene.hpp"

namespace {

class WaveBot : public testing_support::EnemyScene {
 protected:
  // One run with this seed: true when the room was cleared with the player standing.
  bool run(int seed) {
    load_with_bot("Wave_Test", seed);
    Room_AuIhuman* room = find<Room_AuIhuman>("Bronze_Room");
    if (!room) return false;
    run_until([&] { return Bound_Manager::Instance->Cur_Level > 0 || player->is_die; }, 60 * 240);
    bool cleared = Bound_Manager::Instance->Cur_Level > 0 && !player->is_die;
    std::printf("seed %d: %s, %d kills, player health %.0f, after %.1f s\n", seed,
                cleared ? "cleared" : "not cleared", room->kill_count, player->Cur_Health, now());
    return cleared;
  }
};

TEST_F(WaveBot, ClearsTheRoomOnMostSeeds) {
  int cleared = 0, runs = 6;
  if (const char* n = std::getenv("WAVE_RUNS")) runs = std::atoi(n);  // WAVE_RUNS=20: seeds 1-20
  for (int seed = 1; seed <= runs; ++seed) cleared += run(seed);
  EXPECT_GE(cleared * 3, runs * 2) << cleared << " of " << runs;
}

}  // namespace
