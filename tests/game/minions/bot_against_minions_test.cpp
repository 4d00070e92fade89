// The bot against minions: it steps off the line of an enemy card flying at
// it, and so takes no damage from it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.hpp"
#include "game/level/Bot.hpp"
#include "game/player/Card_Bullet.hpp"
#include "tests/game/minions/minion_fixture.hpp"

namespace {

using testing_support::MinionTest;

TEST_F(MinionTest, TheBotSidestepsAnEnemyCardComingAlongItsLine) {
  player_control* p = spawn_player({0, 0});
  Baby_control* g = spawn_minion("Minion_Gambler", {6, 0});
  g->speed = 0;
  g->Attack_CD = 1e6f;  // it throws nothing itself
  Bot::install(world());
  frames(2);
  float health = p->Cur_Health;
  auto* card = world()
                   .instantiate(eng::PrefabLibrary::get("Enemy_Card"), {2.5f, 0, 0},
                                eng::Quat::identity())
                   ->get_component<Card_Bullet>();
  card->inite_card({-1, 0}, 6, 1);
  float off_line = 0;  // the bot's farthest step from the card's line while it flies
  eng::Ref<Card_Bullet> flying(card);
  for (int i = 0; i < 90 && flying; ++i) {
    frames(1);
    off_line = std::max(off_line, std::abs(p->position2().y));
  }
  EXPECT_FALSE(flying) << "the card is gone";
  EXPECT_GT(off_line, 0.3f) << "it stepped off the card's line";
  EXPECT_FLOAT_EQ(p->Cur_Health, health) << "the card flew past";
  frames(60);
  EXPECT_LT(std::abs(p->position2().y), 0.13f) << "and came back to its target's line";
}

}  // namespace
