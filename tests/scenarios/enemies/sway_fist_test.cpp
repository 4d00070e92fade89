// The swing-fist enemy in its test scene: the dodging footwork, the one
// punch that always knocks down, and a death that counts the room's kill,
// unlocks its achievement and brings the level music back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/audio/Audio_2_Manager.hpp"
#include "game/enemies/sway_fist/Sway_Fist_Control.hpp"
#include "game/enemies/sway_fist/Sway_states.hpp"
#include "game/level/Bound_Manager.hpp"
#include "tests/scenarios/enemies/enemy_scene.hpp"

namespace {

using T = state_Type_player;

class SwayFist : public testing_support::EnemyScene {
 protected:
  void SetUp() override {
    EnemyScene::SetUp();
    load("Sway_Test");
    sway = find<Sway_Fist_Control>("Sway_Fist");
    ASSERT_TRUE(sway);
    frames(1);
    ASSERT_TRUE(sway->is_active) << "woken by its room";
  }
  // True when this frame's update set the walking velocity.
  bool walking() const {
    eng::Vec2 v = sway->rb->velocity(), w = sway->Cur_Direct * sway->speed;
    return (v - w).length() < 1e-4f;
  }
  Sway_Fist_Control* sway = nullptr;
};

struct Closing {
  float distance;  // from the player, root to root
  bool dodges;
};

class SwayFistCloseIn : public SwayFist, public ::testing::WithParamInterface<Closing> {};

TEST_P(SwayFistCloseIn, DodgesOnlyWithThePlayerInReach) {
  sway->attack_Cd = 1e6f;  // the footwork alone
  ASSERT_TRUE(run_until([&] { return now() > sway->sway_cd + 0.1f; }, 300)) << "dodge ready";
  eng::Vec2 at = sway->position2();
  place(*player, at - eng::Vec2{GetParam().distance, 0});
  // Two frames: the push shows in the velocity after the next physics step.
  float lowest = 0;
  for (int i = 0; i < 2; ++i) {
    frames(1);
    lowest = std::min(lowest, sway->rb->velocity().y);
    EXPECT_EQ(walking(), !GetParam().dodges) << "frame " << i;
  }
  if (GetParam().dodges)
    EXPECT_LT(lowest, -1.0f) << "pushed down the screen";
  else
    EXPECT_GT(lowest, -0.2f) << "no push";
}

INSTANTIATE_TEST_SUITE_P(Distances, SwayFistCloseIn,
                         ::testing::Values(Closing{1.1f, true}, Closing{1.3f, false}));

TEST_F(SwayFist, DodgesAlternateDownAndUpAndEachReplacesWalkingForAMoment) {
  sway->attack_Cd = 1e6f;
  ASSERT_TRUE(run_until([&] { return now() > sway->sway_cd + 0.1f; }, 300));
  // The player stays just in reach, wherever the dodges take the enemy.
  auto keep_close = [&] { place(*player, sway->position2() - eng::Vec2{1.0f, 0}); };
  std::vector<float> moves;  // depth travelled by each dodge
  for (int dodge = 0; dodge < 3; ++dodge) {
    float started = -1, y0 = 0, resumed = -1;
    ASSERT_TRUE(run_until(
        [&] {
          keep_close();
          if (started < 0 && !walking() && std::abs(sway->rb->velocity().y) > 1.0f)
            started = now(), y0 = sway->position2().y;
          if (started >= 0 && walking()) resumed = now();
          return resumed >= 0;
        },
        400))
        << "dodge " << dodge;
    // sway_Duration runs down at twice the rate of game time.
    EXPECT_NEAR(resumed - started, sway->sway_Duration / 2, 0.035f) << "dodge " << dodge;
    moves.push_back(sway->position2().y - y0);
  }
  EXPECT_LT(moves[0], -0.1f) << "the first dodge goes down the screen";
  EXPECT_GT(moves[1], 0.1f) << "the next up";
  EXPECT_LT(moves[2], -0.1f);
}

TEST_F(SwayFist, EveryPunchThatLandsHurtsTwentyAndKnocksDown) {
  int landed = 0;
  float health = player->Cur_Health;
  ASSERT_TRUE(run_until(
      [&] {
        if (player->Cur_Health < health) {
          ++landed;
          EXPECT_FLOAT_EQ(health - player->Cur_Health, 20);
          EXPECT_EQ(player->Cur_state, T::Tumble) << "punch " << landed;
          auto* flight = player->Tumble_state;
          EXPECT_EQ(flight->Hit_Count, 4);
          EXPECT_FLOAT_EQ(flight->Tumble_froce.x, sway->cur_flip * 120.0f);
          EXPECT_FLOAT_EQ(flight->Tumble_froce.y, sway->gravity_scale * 80.0f);
          health = player->Cur_Health;
        }
        return landed == 3;
      },
      3600));
}

TEST_F(SwayFist, ItsDeathCountsTheKillUnlocksItsAchievementAndBringsTheMusicBack) {
  ArchiveData_manager* save = saves();
  Audio_2_Manager* music = Audio_2_Manager::Instance.get();
  ASSERT_TRUE(music);
  frames(2);
  eng::AudioSource* main_track = music->Bgm_Audio_source.get();
  ASSERT_TRUE(main_track && main_track->is_playing()) << "the level music plays";
  // Another track takes over for a while.
  music->audio_data_list.push_back({"摇摆拳", {music->Boss_bgm}});
  music->Play_Other_Bgm("摇摆拳");
  ASSERT_TRUE(music->is_play_otherbgm);
  ASSERT_FALSE(main_track->is_playing());

  eng::Ref<Sway_Fist_Control> handle(sway);
  sway->On_hurt(999, player->position2(), {0, 0}, 2, true);
  EXPECT_EQ(sway->Cur_state, T::Tumble) << "the killing hit throws the body";
  ASSERT_TRUE(run_until([&] { return sway->Cur_state == T::dead; }, 600));
  EXPECT_FALSE(music->is_play_otherbgm);
  EXPECT_TRUE(main_track->is_playing()) << "the level music is back";
  EXPECT_FALSE(music->Other_Bgm_source->is_playing());
  EXPECT_TRUE(save->Had_Achievement(Achievement::摇摆拳王));
  EXPECT_EQ(Bound_Manager::Instance->Cur_Level, 1) << "its room counted the kill";
  float died = now(), death_anim = sway->dead_state->spine_time;
  ASSERT_TRUE(run_until([&] { return !handle; }, 300)) << "the body is removed";
  EXPECT_NEAR(now() - died, death_anim, 0.05f) << "after its death animation";
}

}  // namespace
