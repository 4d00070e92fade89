// The bot (--bot) in the bronze-men room ("Wave_Test"), over several seeds:
// it clears the room (all four waves and the god-demon) on most of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "game/level/Bot.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/level/Room_AuIhuman.hpp"
#include "tests/scenarios/enemies/enemy_scene.hpp"

namespace {

class WaveBot : public testing_support::EnemyScene {
 protected:
  // One run with this seed: true when the room was cleared with the player standing.
  bool run(int seed) {
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
    config.seed = static_cast<uint64_t>(seed);
    restart();
    if (!eng::install_platform(*engine)) return false;
    Bot::install(world());
    load("Wave_Test");
    Room_AuIhuman* room = find<Room_AuIhuman>("Bronze_Room");
    if (!room) return false;
    const char* want = std::getenv("WAVE_TRACE");
    bool trace = want && std::atoi(want) == seed;
    run_until(
        [&] {
          if (trace && eng::Time::frame_count() % 15 == 0) {
            std::string foes;
            for (Character* c : world().find_objects_of_type<Character>())
              if (c != player && !c->is_die && c->is_active)
                foes += " " + std::to_string(static_cast<int>(c->Enemy_name)) + "@" +
                        std::to_string(c->position2().x).substr(0, 4) + "/" +
                        std::to_string(c->position2().y).substr(0, 5) + ":" +
                        to_string(c->Cur_state) + ":" + std::to_string(static_cast<int>(c->Cur_Health));
            std::printf("t %.1f hp %.0f kills %d p (%.1f %.1f) %s |%s\n", now(), player->Cur_Health,
                        room->kill_count, player->position2().x, player->position2().y,
                        to_string(player->Cur_state), foes.c_str());
          }
          return Bound_Manager::Instance->Cur_Level > 0 || player->is_die;
        },
        60 * 240);
    bool cleared = Bound_Manager::Instance->Cur_Level > 0 && !player->is_die;
    std::printf("seed %d: %s, %d kills, player health %.0f, after %.1f s\n", seed,
                cleared ? "cleared" : "not cleared", room->kill_count, player->Cur_Health, now());
    return cleared;
  }
};

TEST_F(WaveBot, ClearsTheRoomOnMostSeeds) {
  int cleared = 0, runs = 6;
  if (const char* n = std::getenv("WAVE_RUNS")) runs = std::atoi(n);
  for (int seed = 1; seed <= runs; ++seed) cleared += run(seed);
  EXPECT_GE(cleared * 3, runs * 2) << cleared << " of " << runs;
}

}  // namespace
