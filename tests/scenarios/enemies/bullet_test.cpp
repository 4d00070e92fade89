// The enemy bullet and its launcher in the god-demon's test scene (the
// god-demon stands still as an enemy in the line of fire): a bullet hurts
// only the player, breaks up after a hit and vanishes; one that hits
// nothing goes after its flight time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/scene/serialize.hpp"
#include "game/enemies/bullet/Bullet.hpp"
#include "game/enemies/bullet/Bullet_Launcher.hpp"
#include "game/enemies/god_daemon/GodDaemon_Control.hpp"
#include "game/enemies/god_daemon/GodDaemon_states.hpp"
#include "tests/scenarios/enemies/enemy_scene.hpp"

namespace {

class Bullets : public testing_support::EnemyScene {
 protected:
  void SetUp() override {
    EnemyScene::SetUp();
    load("GodDaemon_Test");
    god = find<GodDaemon_Control>("GodDaemon");
    ASSERT_TRUE(god);
    frames(1);               // its room wakes it...
    god->is_active = false;  // ...but here it is a bystander
    place(*player, {-3, -0.5f});
    place(*god, {0, -0.5f});
    frames(2);
  }
  Bullet* shoot(eng::Vec2 from, int direct) {
    auto* go = world().instantiate(eng::PrefabLibrary::get("Bullet"), {from.x, from.y, from.y},
                                   eng::Quat::identity());
    auto* b = go->get_component<Bullet>();
    b->inite_bullet(direct);
    return b;
  }
  // The god-demon with a gun, standing still and facing left for good.
  Bullet_Launcher* arm_god() {
    auto* gun = god->game_object().add_component<Bullet_Launcher>();
    gun->bullet = eng::PrefabLibrary::get("Bullet");
    god->speed = 0;
    god->attack_Cd = 1e6f;
    god->Find_player_CD = 1e6f;
    god->walk_state->find_direct_time = god->idle_state->find_direct_time = 0;
    god->is_active = true;
    frames(2);  // its only decision turns it to the player, on its left
    EXPECT_EQ(god->cur_flip, -1);
    return gun;
  }
  GodDaemon_Control* god = nullptr;
};

TEST_F(Bullets, HurtsThePlayerForFivePassingThroughEnemiesThenBreaksUpAndGoes) {
  // From behind the god-demon towards the player: the enemy is touched first.
  Bullet* b = shoot({2, -0.5f}, -1);
  eng::Ref<Bullet> handle(b);
  float god_health = god->Cur_Health, health = player->Cur_Health;
  ASSERT_TRUE(run_until([&] { return b->is_hit; }, 400));
  float hit_at = now(), break_up = b->anim_time;
  EXPECT_GE(log_count("find_play"), 2) << "the enemy's touch was checked too";
  EXPECT_FLOAT_EQ(god->Cur_Health, god_health) << "enemies are not hurt";
  EXPECT_LT(b->transform().position().x, god->position2().x) << "it flew on past the enemy";
  EXPECT_FLOAT_EQ(player->Cur_Health, health - 5);
  EXPECT_EQ(b->an->current_state(), "Bullet_drop");
  eng::Vec3 stopped = b->transform().position();
  frames(10);
  EXPECT_EQ(b->transform().position(), stopped) << "a hit bullet no longer flies";
  EXPECT_FLOAT_EQ(player->Cur_Health, health - 5) << "it hits once";
  ASSERT_TRUE(run_until([&] { return !handle; }, 200));
  EXPECT_NEAR(now() - hit_at, break_up, 0.05f) << "removed after its break-up";
}

TEST_F(Bullets, OneThatHitsNothingVanishesAfterItsFlightTime) {
  Bullet* b = shoot({-2, -0.5f}, 1);  // away from the player, above the enemy's line
  b->transform().set_position({-2, 0.4f, 0.4f});
  eng::Ref<Bullet> handle(b);
  float started = now(), fly_time = b->fly_time;
  ASSERT_TRUE(run_until([&] { return !handle; }, 600));
  EXPECT_NEAR(now() - started, fly_time, 0.05f);
}

struct Direction {
  int direct;
  float velocity;
  float scale_x;
};

class BulletDirections : public Bullets, public ::testing::WithParamInterface<Direction> {};

TEST_P(BulletDirections, FliesAtItsSpeedMirroredToItsDirection) {
  Bullet* b = shoot({-5, 0.5f}, GetParam().direct);  // along the back, clear of everyone
  EXPECT_FLOAT_EQ(b->fly_speed, GetParam().velocity);
  EXPECT_FLOAT_EQ(b->body->local_scale().x, GetParam().scale_x);
  float x0 = b->transform().position().x, t0 = now();
  frames(60);
  EXPECT_NEAR((b->transform().position().x - x0) / (now() - t0), GetParam().velocity, 1e-3f);
  EXPECT_NEAR(b->transform().position().y, 0.5f, 1e-6f) << "straight along its own x axis";
}

INSTANTIATE_TEST_SUITE_P(Both, BulletDirections,
                         ::testing::Values(Direction{-1, -4, -1}, Direction{1, 4, 1}));

struct Aim {
  float ahead, depth;  // the player relative to the shooter, ahead along its facing
  bool fires;
};

class LauncherAim : public Bullets, public ::testing::WithParamInterface<Aim> {};

TEST_P(LauncherAim, FiresAlongItsFacingOnlyWithThePlayerInLine) {
  Bullet_Launcher* gun = arm_god();
  place(*player, god->position2() + eng::Vec2{-GetParam().ahead, GetParam().depth});
  int before = static_cast<int>(world().find_objects_of_type<Bullet>().size());
  float health = player->Cur_Health;
  run_until([&] { return player->Cur_Health < health; }, 300);
  int shots = static_cast<int>(world().find_objects_of_type<Bullet>().size()) - before;
  if (GetParam().fires) {
    EXPECT_FLOAT_EQ(player->Cur_Health, health - 5) << "its bullet found the player";
    EXPECT_GE(shots, 1);
    EXPECT_GT(gun->last_fire_time, 0);
  } else {
    EXPECT_FLOAT_EQ(player->Cur_Health, health);
    EXPECT_EQ(shots, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, LauncherAim,
                         ::testing::Values(Aim{3, 0, true}, Aim{3, 0.2f, true},
                                           Aim{3, 0.6f, false},  // another depth band
                                           Aim{-3, 0, false},    // behind it
                                           Aim{8, 0, false}));   // out of range

TEST_F(Bullets, TheLauncherWaitsItsCooldownBetweenShots) {
  Bullet_Launcher* gun = arm_god();
  std::vector<float> shots;
  float last = gun->last_fire_time;
  run_until(
      [&] {
        if (gun->last_fire_time != last) shots.push_back(last = gun->last_fire_time);
        return shots.size() == 3;
      },
      900);
  ASSERT_EQ(shots.size(), 3u);
  for (size_t i = 1; i < shots.size(); ++i)
    EXPECT_NEAR(shots[i] - shots[i - 1], gun->fire_cd, 0.05f);
}

}  // namespace
