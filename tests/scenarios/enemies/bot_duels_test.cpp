// The bot (--bot) against the swing-fist enemy and the god-demon in their
// test scenes, over several seeds and starting places: it has to win most
// of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/enemies/god_daemon/GodDaemon_Control.hpp"
#include "tests/scenarios/enemies/enemy_scene.hpp"

namespace {

class BotDuel : public testing_support::EnemyScene,
                public ::testing::WithParamInterface<std::string> {
 protected:
  // One fight with this seed: true when the enemy went and the player stands.
  bool duel(int seed, const std::string& enemy) {
    load_with_bot(GetParam() + "_Test", seed);
    eng::Ref<Character> foe = find<Character>(enemy);
    if (!foe) return false;
    // The fights would repeat exactly (the draws change only looks), so
    // each seed also starts the player somewhere else.
    place(*player, {-3.0f - static_cast<float>(seed % 4) * 0.8f,
                    -1.3f + static_cast<float>(seed % 3) * 0.6f});
    bool changed = false;  // the god-demon took its second form on the way
    run_until(
        [&] {
          if (auto* g = dynamic_cast<GodDaemon_Control*>(foe.get()); g && g->is_Change)
            changed = true;
          return !foe || player->is_die;
        },
        60 * 150);
    std::printf("%s seed %d: %s, player health %.0f, after %.1f s%s\n", GetParam().c_str(), seed,
                !foe && !player->is_die ? "won" : "lost", player->Cur_Health, now(),
                changed ? " (second form seen)" : "");
    return !foe && !player->is_die;
  }
};

TEST_P(BotDuel, TheBotWinsMostFights) {
  const std::string enemy = GetParam() == "Sway" ? "Sway_Fist" : "GodDaemon";
  int won = 0, fights = 12;
  for (int seed = 1; seed <= fights; ++seed) won += duel(seed, enemy);
  EXPECT_GE(won, fights * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(Enemies, BotDuel, ::testing::Values("Sway", "GodDaemon"));

}  // namespace
