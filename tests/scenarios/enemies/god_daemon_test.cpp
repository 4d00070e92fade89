// The god-demon in its test scene: the change of form at exactly half
// health, the second form's lunge whose hit test repeats every third frame
// until it connects and then chains a second hit, and its death, which
// raises the wave room's kill event once and removes the body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/enemies/god_daemon/GodDaemon_Control.hpp"
#include "game/enemies/god_daemon/GodDaemon_states.hpp"
#include "tests/scenarios/enemies/enemy_scene.hpp"

namespace {

using T = state_Type_player;

class GodDaemon : public testing_support::EnemyScene {
 protected:
  void SetUp() override {
    EnemyScene::SetUp();
    load("GodDaemon_Test");
    god = find<GodDaemon_Control>("GodDaemon");
    ASSERT_TRUE(god);
    frames(1);
  }
  std::string skin() const {
    const eng::Skin* s = god->skeleton_animation()->skeleton()->skin();
    return s ? s->name() : "";
  }
  GodDaemon_Control* god = nullptr;
};

struct Halving {
  float max_health;
  int hit;
  int turns_at;  // the hit that changes the form; 0: never
};

class GodDaemonHalving : public GodDaemon, public ::testing::WithParamInterface<Halving> {};

TEST_P(GodDaemonHalving, TurnsOnTheHitThatLeavesExactlyHalf) {
  const Halving c = GetParam();
  god->Max_Health = god->Cur_Health = c.max_health;
  float speed = god->speed;
  int turned = 0;
  for (int i = 1; god->Cur_Health > c.hit; ++i) {
    god->On_hurt(c.hit, player->position2(), {0, 0}, 2, true);
    if (god->is_Change && !turned) turned = i;
  }
  EXPECT_EQ(turned, c.turns_at);
  if (c.turns_at) {
    EXPECT_EQ(god->Enemy_name, enemy_name::一念魔);
    EXPECT_EQ(skin(), "一念魔");
    EXPECT_FLOAT_EQ(god->speed, speed * 1.2f) << "20 % faster";
  } else {
    EXPECT_EQ(god->Enemy_name, enemy_name::一念神);
    EXPECT_EQ(skin(), "一念神");
    EXPECT_FLOAT_EQ(god->speed, speed);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Maxima, GodDaemonHalving,
    ::testing::Values(Halving{100, 10, 5},    // 50 left after the fifth
                      Halving{100, 15, 0},    // 55, then 40: never exactly half
                      Halving{45, 5, 0},      // an odd maximum no whole hit can halve
                      Halving{300, 10, 15}),  // the template's own maximum
    [](const auto& info) {
      return "max" + std::to_string(static_cast<int>(info.param.max_health)) + "_hits" +
             std::to_string(info.param.hit);
    });

TEST_F(GodDaemon, TheSecondFormsLungeRetestsEveryThirdFrameUntilItConnectsThenChains) {
  god->change_Body();
  // Face the player in reach and let it choose its combo.
  ASSERT_TRUE(run_until([&] { return god->Cur_state == T::attack; }, 600));
  ASSERT_EQ(god->Cur_attack_type, attck_type::轻攻击_2) << "the lunge opener";
  EXPECT_EQ(god->spine->current_animation(), "轻攻击_3");
  // Step behind it before the strike: the lunge misses.
  place(*player, god->position2() + eng::Vec2{god->cur_flip * -3.0f, 0});
  ASSERT_TRUE(run_until([&] { return god->Duration_attack; }, 60)) << "the lunge started";
  float health = player->Cur_Health, lunge = 0;
  for (int i = 0; i < 9; ++i) {
    int before = log_count("轻攻击_2");
    frames(1);
    lunge = std::max(lunge, std::abs(god->rb->velocity().x));
    int tests = log_count("轻攻击_2") - before;
    // Twice in such a frame: its states update twice per frame.
    EXPECT_EQ(tests, eng::Time::frame_count() % 3 == 0 ? 2 : 0) << "frame " << i;
  }
  EXPECT_GT(lunge, 2.0f) << "it lunged at the player";
  EXPECT_FLOAT_EQ(player->Cur_Health, health) << "missed so far";
  // Into its reach: the next test connects and the repeating stops.
  eng::Vec2 front = god->position2() + eng::Vec2{god->cur_flip * 0.9f, 0};
  place(*player, front);
  ASSERT_TRUE(run_until([&] { return player->Cur_Health < health; }, 4));
  EXPECT_FLOAT_EQ(player->Cur_Health, health - 20);
  EXPECT_FALSE(god->Duration_attack);
  int after = log_count("轻攻击_2");
  frames(6);
  EXPECT_EQ(log_count("轻攻击_2"), after) << "no more tests once it connected";
  // At 80 % of the opener the second hit starts in place and lands too.
  ASSERT_TRUE(run_until([&] { return god->Cur_attack_type == attck_type::轻攻击_1; }, 60));
  EXPECT_EQ(god->Cur_state, T::attack);
  EXPECT_EQ(god->spine->current_animation(), "轻攻击_2");
  ASSERT_TRUE(run_until([&] { return player->Cur_Health < health - 20; }, 60));
  EXPECT_FLOAT_EQ(player->Cur_Health, health - 40);
}

TEST_F(GodDaemon, ItsDeathRaisesTheKillEventOnceAndTheBodyGoes) {
  ArchiveData_manager* save = saves();
  int kills = 0;
  EventManager::instatnce().AddEvent<>("Add_Kill_auHuman_count",
                                      eng::Delegate<>::keyed(&kills, "count", [&] { ++kills; }));
  eng::Ref<GodDaemon_Control> handle(god);
  god->On_hurt(999, player->position2(), {0, 0}, 2, true);
  EXPECT_EQ(god->Cur_state, T::Tumble) << "the killing hit throws the body";
  god->On_hurt(10, player->position2(), {0, 0}, 2, true);  // hits after death count for nothing
  god->On_Tumble({0, 200}, false, 2, 0.5f);
  ASSERT_TRUE(run_until([&] { return god->Cur_state == T::dead; }, 600));
  EXPECT_EQ(kills, 1);
  EXPECT_TRUE(save->Had_Achievement(Achievement::一念神魔));
  float died = now(), death_anim = god->dead_state->spine_time;
  ASSERT_TRUE(run_until([&] { return !handle; }, 300));
  EXPECT_NEAR(now() - died, death_anim, 0.05f);
  EXPECT_EQ(kills, 1) << "raised once";
}

}  // namespace
