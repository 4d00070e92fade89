// Tweens: values, timing, completion, keys, shakes, the pool.
#include "engine/tween/tween.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animated_property.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/core/random.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/time/time.hpp"
#include "tests/support/test_world.hpp"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    install_animation(world());
    go = world().create("Thing");
  }
  Tweens& tweens() { return tween::manager(); }
  GameObject* go = nullptr;
};

// A colour that can only be reached through the ColorAnimatable interface.
class Paint final : public Component, public ColorAnimatable {
  ENG_COMPONENT(Paint)
 public:
  Color c;
  Color animated_color() const override { return c; }
  void set_animated_color(const Color& v) override { c = v; }
};

}  // namespace

TEST(Ease, Values) {
  struct Case {
    Ease e;
    float t, v;
  } cases[] = {
      {Ease::Linear, 0.25f, 0.25f},   {Ease::OutQuad, 0.5f, 0.75f},  {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::InQuad, 0.5f, 0.25f},    {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::OutQuad, -1.0f, 0.0f},   {Ease::OutQuad, 2.0f, 1.0f},
  };
  for (auto& c : cases) EXPECT_FLOAT_EQ(ease(c.e, c.t), c.v) << static_cast<int>(c.e) << " " << c.t;
}

TEST_F(TweenTest, MoveStartsFromWhereTheFirstUpdateFindsIt) {
  Transform& t = go->transform();
  tween::move(t, {10, 0, 0}, 0.5f);
  t.set_position({2, 0, 0});  // moved after the tween was made: that is the start
  frames(15);                 // a quarter second: out-quad gives 0.75 of the way
  EXPECT_NEAR(t.position().x, 2 + 8 * 0.75f, 1e-4f);
  frames(15);
  EXPECT_EQ(t.position().x, 10.0f);  // exactly the end
  t.set_position({3, 0, 0});
  frames(2);
  EXPECT_EQ(t.position().x, 3.0f);  // finished tweens let go
}

TEST_F(TweenTest, LinearLocalAxisAndWorldMoves) {
  GameObject* parent = world().create("Parent");
  parent->transform().set_position({100, 0, 0});
  go->transform().set_parent(&parent->transform(), false);
  go->transform().set_local_position({1, 2, 3});
  tween::local_move_y(go->transform(), 0.3f, 0.5f).set_ease(Ease::Linear);
  frames(15);
  go->transform().set_local_position({7, go->transform().local_position().y, 3});  // x is not the tween's
  frames(15);
  EXPECT_EQ(go->transform().local_position(), Vec3(7, 0.3f, 3));
  tween::local_move(go->transform(), {0, 0, 0}, 0.1f);
  tween::move(parent->transform(), {50, 0, 0}, 0.1f);
  frames(7);
  EXPECT_EQ(go->transform().position(), Vec3(50, 0, 0));
}

TEST_F(TweenTest, CompletionCallbacksAndCompleteAtOnce) {
  float v = 0;
  int done = 0;
  auto get = [&] { return v; };
  auto set = [&](float x) { v = x; };
  tween::to(go, get, set, 1, 0.2f).on_complete([&] { ++done; });
  frames(12);
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(done, 1);
  frames(12);
  EXPECT_EQ(done, 1);

  struct Case {
    bool callbacks;
    int done;
  } cases[] = {{true, 1}, {false, 0}};
  for (auto& c : cases) {
    v = 0;
    done = 0;
    tween::fade(go, get, set, 5, 2).on_complete([&] { ++done; });
    frames(3);
    EXPECT_EQ(tween::complete(*go, c.callbacks), 1);
    EXPECT_EQ(v, 5.0f) << c.callbacks;
    EXPECT_EQ(done, c.done) << c.callbacks;
    frames(3);
    EXPECT_EQ(done, c.done) << c.callbacks;
  }
  // Completing a tween that never ran still lands on its end value.
  v = 0;
  tween::fill(go, get, set, 0.5f, 1);
  tween::complete(*go);
  EXPECT_EQ(v, 0.5f);
  // Zero duration: done at the first update, callback included.
  done = 0;
  tween::to(go, get, set, 9, 0).on_complete([&] { ++done; });
  frames(1);
  EXPECT_EQ(v, 9.0f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, CompletingLeavesTheTweensItsCallbacksStartRunning) {
  // A zoom in whose callback zooms back out, as a camera does.
  float size = 5;
  auto get = [&] { return size; };
  auto set = [&](float x) { size = x; };
  tween::to(go, get, set, 4.6f, 0.15f).on_complete([&] { tween::to(go, get, set, 5, 0.15f); });
  frames(2);
  EXPECT_EQ(tween::complete(*go), 1);
  EXPECT_EQ(size, 4.6f);
  EXPECT_EQ(tweens().active_count(), 1u);  // the zoom back
  frames(10);
  EXPECT_EQ(size, 5.0f);
}

TEST_F(TweenTest, NewerTweensOnOnePropertyWriteLast) {
  float v = 0;
  auto get = [&] { return v; };
  auto set = [&](float x) { v = x; };
  tween::to(go, get, set, 100, 1).set_ease(Ease::Linear);
  tween::to(go, get, set, -100, 1).set_ease(Ease::Linear);
  frames(1);
  // The newer one read the value the older one had just written.
  float older = 100 * kFrame;
  EXPECT_NEAR(v, older + (-100 - older) * kFrame, 1e-4f);
}

TEST_F(TweenTest, KillByKeyAndWhenTheTargetIsDestroyed) {
  float v = 0;
  int done = 0;
  auto get = [&] { return v; };
  auto set = [&](float x) { v = x; };
  auto h = tween::to(go, get, set, 1, 1).on_complete([&] { ++done; });
  frames(2);
  tween::kill(*go);
  EXPECT_FALSE(h.active());
  float held = v;
  frames(5);
  EXPECT_EQ(v, held);

  // The target dies: its tweens stop quietly, no setter, no callback.
  GameObject* victim = world().create("Victim");
  auto* paint = victim->add_component<Paint>();
  bool wrote_after_death = false;
  bool dead = false;
  tween::fade(*paint, 0, 1).on_complete([&] { ++done; });
  tween::to(paint, get, [&](float) { wrote_after_death = wrote_after_death || dead; }, 1, 1);
  tween::move(victim->transform(), {5, 5, 0}, 1);
  frames(2);
  EXPECT_LT(paint->c.a, 1.0f);
  destroy(victim);
  frames(1);  // the destroy queue runs at the end of the frame
  dead = true;
  frames(3);
  EXPECT_FALSE(wrote_after_death);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tweens().active_count(), 0u);
}

TEST_F(TweenTest, ScaledTweensFreezeAndRealTimeOnesDoNot) {
  float a = 0, b = 0;
  tween::to(go, [&] { return a; }, [&](float x) { a = x; }, 1, 0.5f).set_ease(Ease::Linear);
  tween::to(go, [&] { return b; }, [&](float x) { b = x; }, 1, 0.5f).set_ease(Ease::Linear).set_unscaled();
  Time::set_time_scale(0);
  frames(15);
  EXPECT_EQ(a, 0.0f);
  EXPECT_NEAR(b, 0.5f, 1e-4f);
  Time::set_time_scale(1);
}

TEST_F(TweenTest, ColourThroughTheInterface) {
  auto* paint = go->add_component<Paint>();
  tween::color(*paint, Color(1, 0, 0, 1), 0.3f).set_ease(Ease::Linear);
  frames(9);
  EXPECT_NEAR(paint->c.g, 0.5f, 1e-4f);
  frames(9);
  EXPECT_EQ(paint->c, Color(1, 0, 0, 1));
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndReturnsToItsStart) {
  struct Case {
    float duration, strength;
    int vibrato;
    bool fade_out;
  } cases[] = {{0.3f, 0.3f, 10, true}, {0.3f, 5, 10, false}, {1.0f, 1, 30, true}, {0.05f, 1, 10, true}};
  for (auto& c : cases) {
    Transform& t = go->transform();
    t.set_local_position({4, -2, 7});
    Random before = Random::gameplay();
    tween::shake_position(t, c.duration, c.strength, c.vibrato, 90, false, c.fade_out);
    float furthest = 0;
    int turns = 0;
    Vec2 last_dir;
    Vec3 prev = t.local_position();
    for (int f = 0; f < 90; ++f) {
      frames(1);
      Vec3 p = t.local_position();
      EXPECT_EQ(p.z, 7.0f);
      furthest = std::max(furthest, distance(p.xy(), Vec2(4, -2)));
      Vec2 dir = (p - prev).xy().normalized();
      if (dot(dir, last_dir) < 0.5f && dir.sq_length() > 0) ++turns;
      last_dir = dir;
      prev = p;
    }
    EXPECT_EQ(t.local_position(), Vec3(4, -2, 7)) << c.duration;
    EXPECT_LE(furthest, c.strength * 1.0001f) << c.duration;
    EXPECT_GT(furthest, c.strength * 0.3f) << c.duration;
    // max(2, vibrato x duration) way-points: about that many changes of direction.
    int points = std::max(2, static_cast<int>(std::floor(c.vibrato * c.duration)));
    EXPECT_LE(turns, points) << c.duration;
    EXPECT_GE(turns, std::min(points, 2) - 1) << c.duration;
    // Shakes draw from the cosmetic stream only.
    Random after = Random::gameplay();
    EXPECT_EQ(before.next_u32(), after.next_u32());
  }
}

TEST_F(TweenTest, FadingShakeGetsSmaller) {
  Transform& t = go->transform();
  tween::shake_position(t, 1.0f, 1.0f, 10);
  float early = 0, late = 0;
  for (int f = 0; f < 60; ++f) {
    frames(1);
    float d = t.local_position().xy().length();
    if (f < 20) early = std::max(early, d);
    if (f >= 40) late = std::max(late, d);
  }
  EXPECT_GT(early, 0.7f);
  EXPECT_LT(late, 0.45f);
}

TEST_F(TweenTest, ShakeWayPointsTurnBackWithinTheRandomness) {
  // With no randomness every way-point lies exactly opposite the last: the
  // whole shake runs along one line through the start, alternating sides.
  Transform& t = go->transform();
  tween::shake_position(t, 1.0f, 1.0f, 10, 0);
  Vec2 axis;
  int side_changes = 0;
  float last_side = 0;
  for (int f = 0; f < 60; ++f) {
    frames(1);
    Vec2 p = t.local_position().xy();
    if (axis.sq_length() == 0 && p.length() > 0.05f) axis = p.normalized();
    if (axis.sq_length() == 0) continue;
    EXPECT_NEAR(axis.x * p.y - axis.y * p.x, 0.0f, 1e-4f) << f;
    float side = dot(axis, p);
    if (std::fabs(side) > 0.05f) {
      if (last_side != 0 && (side > 0) != (last_side > 0)) ++side_changes;
      last_side = side;
    }
  }
  EXPECT_GE(side_changes, 7);  // ten way-points: nine turns, less the faint last ones
}

TEST_F(TweenTest, OneTweenPerFrameReusesThePool) {
  float fill = 0;
  for (int f = 0; f < 300; ++f) {
    tween::fill(go, [&] { return fill; }, [&](float x) { fill = x; }, 1, 0.2f);
    frames(1);
  }
  // 0.2 s at 60 frames per second: about a dozen alive at once, never hundreds.
  EXPECT_LE(tweens().active_count(), 13u);
  EXPECT_LE(tweens().pool_size(), 14u);
}

TEST_F(TweenTest, WithoutTheAnimationSubsystemTweensReportAMissingReference) {
  auto bare = std::make_unique<World>();
  World* keep = World::current_or_null();
  World::set_current(bare.get());
  EXPECT_THROW(tween::manager(), MissingReference);
  World::set_current(keep);
}

TEST_F(TweenTest, CameraZoomShortcutIsKeyedByTheCamera) {
  auto* cam = go->add_component<Camera>();
  cam->orthographic_size = 5;
  // Zoom in and back, each half the time, chained by the callback.
  tween::orthographic_size(*cam, 4.6f, 0.2f).set_ease(Ease::Linear).on_complete([cam] {
    tween::orthographic_size(*cam, 5, 0.2f).set_ease(Ease::Linear);
  });
  frames(6);
  EXPECT_NEAR(cam->orthographic_size, 4.8f, 1e-4f);
  EXPECT_EQ(tween::complete(*cam), 1);  // the zoom-in ends and starts the zoom-back
  EXPECT_EQ(cam->orthographic_size, 4.6f);
  frames(12);
  EXPECT_EQ(cam->orthographic_size, 5.0f);
}
