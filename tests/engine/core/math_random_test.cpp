/*
 * Checks the vector, rotation, random and smoothing helpers at the edges where a small numeric
 * change would alter results. Each test calls the helpers directly and builds its own values, so
 * no engine is needed and no state passes between tests. The generators get fixed seeds, which
 * keeps the statistical checks repeatable.
 */
#include <gtest/gtest.h>

#include "engine/core/math.hpp"
#include "engine/core/random.hpp"

using eng::Vec2;
using eng::Vec3;

TEST(Vectors, ZeroAndNormaliseThresholds) {
  struct Case {
    float x;
    bool zero;     // equal to the zero vector (squared length below 9.9999994e-11)
    bool has_dir;  // normalises to a unit vector (length above 1e-5)
  } cases[] = {
      {0, true, false},     {1e-6f, true, false}, {9e-6f, true, false},
      {1e-5f, false, false},  // squared 1e-10 is not below the zero threshold, yet no direction
      {2e-5f, false, true}, {3, false, true},
  };
  for (auto& c : cases) {
    Vec3 v{c.x, 0, 0};
    EXPECT_EQ(v == Vec3{}, c.zero) << c.x;
    // A unit result has a squared length near 1, so 0.5 tells it from a failed normalisation
    // without depending on rounding.
    EXPECT_EQ(v.normalized().sq_length() > 0.5f, c.has_dir) << c.x;
    Vec2 v2{0, c.x};
    EXPECT_EQ(v2 == Vec2{}, c.zero) << c.x;
    EXPECT_EQ(v2.normalized().sq_length() > 0.5f, c.has_dir) << c.x;
  }
  EXPECT_FLOAT_EQ(Vec2(3, 4).normalized().x, 0.6f);
}

TEST(Rotation, EulerRoundTripKeepsEdges) {
  for (float z : {0.0f, 90.0f, 180.0f, 270.0f, 359.0f, -90.0f, 45.5f}) {
    float back = eng::Quat::euler_z(z).euler_angles().z;
    // wrap_degrees brings the input into the range that euler_angles reports, so -90 is compared
    // as 270.
    EXPECT_NEAR(back, eng::wrap_degrees(z), 1e-3f) << z;
    EXPECT_GE(back, 0.0f);
    EXPECT_LT(back, 360.0f);
  }
  // 180 must read exactly 180, never 179.99998: a side test uses (0, 180).
  EXPECT_EQ(eng::Quat::euler_z(180).euler_angles().z, 180.0f);
}

TEST(Random, RangesFollowTheGameRules) {
  eng::Random r(42);
  int seen[5] = {};
  for (int i = 0; i < 5000; ++i) {
    int v = r.range(0, 5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);  // max excluded
    ++seen[v];
  }
  // 5000 draws over 5 values average 1000 each.
  for (int n : seen) EXPECT_GT(n, 800);
  EXPECT_EQ(r.range(3, 3), 3);   // empty range gives min
  EXPECT_EQ(r.range(7, 2), 7);
  for (int i = 0; i < 1000; ++i) {
    float f = r.range(-2.0f, 3.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 3.0f);  // both ends included
  }
  EXPECT_EQ(r.range(1.5f, 1.5f), 1.5f);
  for (int i = 0; i < 1000; ++i) EXPECT_LE(r.inside_unit_circle().sq_length(), 1.0f + 1e-6f);
}

TEST(Random, SameSeedSameSequenceAndStreamsIndependent) {
  eng::Random a(7, 1), b(7, 1), c(7, 2);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.next_u32();
    EXPECT_EQ(x, b.next_u32());
    // Once differs is true, the short circuit stops drawing from c.
    differs = differs || x != c.next_u32();
  }
  EXPECT_TRUE(differs);
}

TEST(SmoothDamp, ReachesTargetWithoutOvershootAndRespectsSpeed) {
  Vec3 pos{0, 0, 0}, vel{};
  Vec3 target{10, 0, 0};
  float max_step = 0;
  for (int i = 0; i < 200; ++i) {
    Vec3 next = eng::smooth_damp(pos, target, vel, 0.02f, 50.0f, 0.02f);
    max_step = std::max(max_step, (next - pos).length());
    EXPECT_LE(next.x, 10.0f + 1e-4f);
    pos = next;
  }
  EXPECT_NEAR(pos.x, 10.0f, 1e-3f);
  // A speed of 50 over a step of 0.02 allows 1 unit per call.
  EXPECT_LE(max_step, 50.0f * 0.02f + 1e-3f);
}
