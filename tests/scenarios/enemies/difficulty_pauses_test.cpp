// The attack pauses of the boss, the god-demon and the swing-fist under each
// difficulty, in their real test scenes: with the player in reach, each one
// strikes again exactly when its pause, scaled by the difficulty, is over
// (普通 keeps the values of the fighters' data).
#include <gtest/gtest.h>

#include <functional>

#include "game/core/Settings.hpp"
#include "game/enemies/boss/Korvan_Humam_Control.hpp"
#include "game/enemies/boss/Korvan_states.hpp"
#include "game/enemies/god_daemon/GodDaemon_Control.hpp"
#include "game/enemies/sway_fist/Sway_Fist_Control.hpp"
#include "game/level/anima_scene.hpp"
#include "tests/scenarios/enemies/enemy_scene.hpp"

namespace {

struct Pause_case {
  Difficulty difficulty;
  float waited;  // time since the last attack, as a fraction of the unscaled pause
  bool strikes;
};

// 简单 lengthens the pauses by half, 困难 shortens them to 70 %.
const Pause_case kCases[] = {
    {Difficulty::普通, 0.9f, false}, {Difficulty::普通, 1.1f, true},
    {Difficulty::简单, 1.3f, false}, {Difficulty::简单, 1.6f, true},
    {Difficulty::困难, 0.6f, false}, {Difficulty::困难, 0.8f, true},
};

class DifficultyPauses : public testing_support::EnemyScene {
 protected:
  void TearDown() override {
    Settings::current() = Settings();
    EnemyScene::TearDown();
  }
  // The player stands in the enemy's reach; then for every case: the last
  // attack `waited` pauses ago (set_last), and whether it strikes now.
  void check(Character& enemy, float pause, const std::function<void(float)>& set_last,
             const std::function<bool()>& strikes) {
    enemy.flip_X(1);
    place(*player, enemy.position2() + eng::Vec2{enemy.attack_point.x, enemy.attack_point.y});
    frames(1);
    for (const Pause_case& c : kCases) {
      SCOPED_TRACE(std::string(difficulty_name(c.difficulty)) + " after " + std::to_string(c.waited));
      Settings::current().difficulty = c.difficulty;
      set_last(now() - c.waited * pause);
      EXPECT_EQ(strikes(), c.strikes);
    }
  }
};

TEST_F(DifficultyPauses, TheBossesStrikes) {
  load("Boss_Test");
  // Where the cutscene leaves off: the boss awake.
  auto* cut = find<anima_scene>("Boss_anim");
  ASSERT_TRUE(cut && !cut->Show_list.empty() && cut->Show_list[0]);
  cut->Show_list[0]->set_active(true);
  frames(1);
  auto* boss = find<Korvan_Humam_Control>("Boss");
  ASSERT_TRUE(boss);
  boss->attack_point = {0.8f, 0};
  // The near combo behind both its own pause and the pause shared by every strike.
  boss->Public_CD = boss->Comboe_near_CD = 1.5f;
  check(
      *boss, 1.5f,
      [&](float t) {
        boss->last_public_attack_time = boss->last_Near_attack_time = t;
        boss->last_Far_attack_time = now();
      },
      [&] { return boss->Find_attack_target(); });
  // The stamp: its own pause.
  boss->Tread_Rage = 10;
  for (const Pause_case& c : kCases) {
    SCOPED_TRACE(std::string("stamp ") + difficulty_name(c.difficulty) + " " + std::to_string(c.waited));
    Settings::current().difficulty = c.difficulty;
    boss->Last_Tread_Time = now() - c.waited * boss->Tread_CD;
    bool stamped = boss->Check_On_Tread_skill();
    EXPECT_EQ(stamped, c.strikes);
    if (stamped) boss->SM.Change_State(boss->walk_state);
  }
}

TEST_F(DifficultyPauses, TheGodDemonsPunch) {
  load("GodDaemon_Test");
  auto* god = find<GodDaemon_Control>("GodDaemon");
  ASSERT_TRUE(god);
  frames(1);
  check(
      *god, god->attack_Cd, [&](float t) { god->last_attack_time = t; },
      [&] { return god->Find_attack_target(); });
  // The second form's lunge.
  god->is_Change = true;
  check(
      *god, god->Comboe_far_CD, [&](float t) { god->last_Far_attack_time = t; },
      [&] { return god->Find_attack_target(); });
}

TEST_F(DifficultyPauses, TheSwingFistsPunch) {
  load("Sway_Test");
  auto* sway = find<Sway_Fist_Control>("Sway_Fist");
  ASSERT_TRUE(sway);
  frames(1);
  check(
      *sway, sway->attack_Cd, [&](float t) { sway->last_attack_time = t; },
      [&] { return sway->Find_attack_target(); });
}

}  // namespace
