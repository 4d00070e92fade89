// The on-screen stick: deflection in ring radii, dead zone, per-axis
// snapping, the knob, and release.
#include "engine/ui/joystick.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/ui_fixture.hpp"

using namespace eng;

namespace {

class JoystickTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject* root = canvas();
    // Ring of radius 100 centred at (300, 300), scaled by 2 about its centre:
    // radius 200 on the canvas, while the knob lives in the unscaled space.
    GameObject* ring =
        element("Joystick", root, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {300, 300}});
    ring->transform().set_local_scale({2, 2, 1});
    ring->add_component<Image>();
    GameObject* knob =
        element("Knob", ring, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 60}, {}});
    knob->add_component<Image>();
    stick = ring->add_component<Joystick>();
    handle = knob->get_component<RectTransform>();
    stick->handle = handle;
    stick->dead_zone = 0.2f;
  }
  // Holds the stick with the pointer at this offset from the centre, in radii.
  void push_to(Vec2 radii) {
    if (!stick->held()) down(0, kCentre);
    move(0, kCentre + radii * kRadius);
    ui->dispatch();
  }
  Joystick* stick = nullptr;
  RectTransform* handle = nullptr;
  const Vec2 kCentre{300, 300};
  const float kRadius = 200;
};

TEST_F(JoystickTest, DeflectionWithDeadZoneAndLimit) {
  struct Case {
    Vec2 radii;
    Vec2 expected;
  };
  const float d = std::sqrt(0.5f);
  const Case cases[] = {
      {{0.1f, 0}, {0, 0}},      // inside the dead zone
      {{0.1f, 0.15f}, {0, 0}},  // length 0.18: still inside
      {{0.5f, 0}, {0.5f, 0}},  {{0, -0.75f}, {0, -0.75f}},
      {{2, 0}, {1, 0}},  // beyond the ring: full deflection
      {{3, 3}, {d, d}},        {{-0.3f, 0.4f}, {-0.3f, 0.4f}},
  };
  for (const Case& c : cases) {
    push_to(c.radii);
    EXPECT_NEAR(stick->horizontal(), c.expected.x, 1e-5) << c.radii.x << "," << c.radii.y;
    EXPECT_NEAR(stick->vertical(), c.expected.y, 1e-5) << c.radii.x << "," << c.radii.y;
    // The knob sits at the deflection, in the ring's own (unscaled) units.
    Vec2 knob = handle->anchored_position();
    EXPECT_NEAR(knob.x, c.expected.x * 100, 1e-3);
    EXPECT_NEAR(knob.y, c.expected.y * 100, 1e-3);
  }
}

TEST_F(JoystickTest, SnappingGivesEightDirectionsPerAxis) {
  stick->snap_x = stick->snap_y = true;
  struct Case {
    float degrees;  // direction, counter-clockwise from the right
    Vec2 snapped;
  };
  const Case cases[] = {
      {0, {1, 0}},    {20, {1, 0}},   {25, {1, 1}},   {65, {1, 1}},   {70, {0, 1}},   {90, {0, 1}},
      {135, {-1, 1}}, {180, {-1, 0}}, {200, {-1, 0}}, {250, {0, -1}}, {300, {1, -1}}, {340, {1, 0}},
  };
  for (const Case& c : cases) {
    push_to(rotate_right(c.degrees) * 0.6f);
    EXPECT_EQ(stick->horizontal(), c.snapped.x) << c.degrees << " degrees";
    EXPECT_EQ(stick->vertical(), c.snapped.y) << c.degrees << " degrees";
  }
  // Snapping does not defeat the dead zone, and each axis snaps on its own.
  push_to({0.1f, 0.1f});
  EXPECT_EQ(stick->horizontal(), 0);
  EXPECT_EQ(stick->vertical(), 0);
  stick->snap_y = false;
  push_to({0.6f, 0.3f});
  EXPECT_EQ(stick->horizontal(), 1);
  EXPECT_NEAR(stick->vertical(), 0.3f, 1e-5);
}

TEST_F(JoystickTest, ReleaseCentresTheStickAndWaitsForANewPress) {
  push_to({0.8f, 0.4f});
  up(0, kCentre + Vec2{0.8f, 0.4f} * kRadius);
  ui->dispatch();
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(stick->direction(), Vec2(0, 0));
  EXPECT_EQ(handle->anchored_position(), Vec2(0, 0));
  // A finger that goes down outside the ring and slides in does not take it.
  down(1, {900, 900});
  move(1, kCentre + Vec2{0.5f, 0} * kRadius);
  ui->dispatch();
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(stick->direction(), Vec2(0, 0));
}

}  // namespace
