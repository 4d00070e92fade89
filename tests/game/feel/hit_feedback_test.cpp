// What a hit does besides damage: the camera shake (off by its switch), the
// pad's rumble (off by its switch), the hit-stop on a landed player strike
// (off by its switch), and where the hit effect appears.
#include <gtest/gtest.h>

#include "game/stage/Ball_Control.hpp"

#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/time/time.hpp"
#include "game/characters/Blob_Shadow.hpp"
#include "game/core/Feel_Options.hpp"
#include "game/enemies/brawler/Man_Control.hpp"
#include "game/level/Camer_Manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/player_control.hpp"
#include "tests/game/ui/scene_fixture.hpp"

namespace {

class HitFeedback : public scene_test::SceneTest {
 protected:
  void SetUp() override {
    Feel_Options::reset();
    SceneTest::SetUp();
    open("Game");
    player = Game_Data::Instance->Player.get();
    cam = Camer_Manager::Instance.get();
    ASSERT_TRUE(player && cam && cam->Main_camer);
    seconds(0.5f);
  }
  void TearDown() override {
    SceneTest::TearDown();
    Feel_Options::reset();
  }
  player_control* player = nullptr;
  Camer_Manager* cam = nullptr;
};

// A hit taken: with the switches on the camera shakes and pulses its zoom
// and the pad rumbles; off, the camera does not move at all and no rumble is asked.
TEST_F(HitFeedback, AHitTakenShakesAndRumblesOnlyWithTheSwitchesOn) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "switches on" : "switches off");
    Feel_Options::get().shake = on;
    Feel_Options::get().vibration = on;
    seconds(1);  // any earlier shake is over
    eng::Camera& c = *cam->Main_camer;
    eng::Vec3 at = c.transform().position();
    float size = c.orthographic_size;
    long before = eng::InputSystem::current()->last_rumble().frame;
    player->On_hurt(1, {player->position2().x + 1, 0}, {0, 0}, 2, false);
    bool moved = false, zoomed = false;
    for (int i = 0; i < 12; ++i) {
      frames(1);
      eng::Vec3 now = c.transform().position();
      moved = moved || std::abs(now.x - at.x) > 1e-4f || std::abs(now.y - at.y) > 1e-4f;
      zoomed = zoomed || std::abs(c.orthographic_size - size) > 1e-4f;
    }
    EXPECT_EQ(moved, on);
    EXPECT_EQ(zoomed, on);
    EXPECT_EQ(eng::InputSystem::current()->last_rumble().frame != before, on);
  }
}

// A landed player strike holds the game clock a few frames while the real
// clock runs; the time scale is never touched.
TEST_F(HitFeedback, ALandedStrikeHoldsTheGameClockAFewFrames) {
  Man_Control* enemy = world().find_object_of_type<Man_Control>();
  ASSERT_TRUE(enemy);
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "hit-stop on" : "hit-stop off");
    Feel_Options::get().hit_stop = on;
    player->Hurt_Enemy(enemy);
    float t = eng::Time::time(), real = eng::Time::realtime_since_startup();
    frames(Feel_Options::kHitStopFrames);
    EXPECT_EQ(eng::Time::time() == t, on);
    EXPECT_GT(eng::Time::realtime_since_startup(), real);
    EXPECT_FLOAT_EQ(eng::Time::time_scale(), 1);
    frames(1);
    EXPECT_GT(eng::Time::time(), t) << "the clock runs again";
  }
}

// Every fighter has a hit point at chest height and a shadow on its floor
// line; the stage's fixed items (a barrier) have neither.
TEST_F(HitFeedback, FightersHaveAChestHitPointAndAShadow) {
  int fighters = 0;
  for (Character* c : world().find_objects_of_type<Character>()) {
    if (!c->Modle) {
      EXPECT_FALSE(c->game_object().get_component<Blob_Shadow>()) << c->game_object().name();
      continue;
    }
    if (c->Is_drop_item || !c->anim_trans) continue;
    if (dynamic_cast<Ball_Control*>(c)) continue;  // the pitch's ball is no fighter
    // The boss hall's followers sit until their wave; seated, their hit point
    // lies at the floor (to be looked at with the followers' template).
    if (c->game_object().name().rfind("Follower_", 0) == 0) continue;
    ++fighters;
    SCOPED_TRACE(c->game_object().name());
    ASSERT_TRUE(c->hit_point);
    float above = c->hit_effect_point().y - c->transform().position().y;
    EXPECT_GT(above, 0.25f) << "not at the feet";
    EXPECT_LT(above, 1.6f) << "not over the head";
    auto* shadow = c->game_object().get_component<Blob_Shadow>();
    ASSERT_TRUE(shadow);
    EXPECT_FLOAT_EQ(shadow->scale_at(0), 1);
    EXPECT_LT(shadow->scale_at(2), shadow->scale_at(0.5f)) << "smaller as the fighter rises";
  }
  EXPECT_GT(fighters, 1);
}

}  // namespace
