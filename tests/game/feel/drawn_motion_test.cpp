// Drawn motion: frames come at 60 a second and physics steps at 50, so a
// fighter walking at constant speed must still move by an even amount from
// one drawn frame to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/camera.hpp"
#include "tests/game/fighters/fighter_fixture.hpp"

using namespace eng;

namespace {

class DrawnMotion : public testing_support::FighterTest {
 protected:
  // The player's screen x at 1280x720 in each of n drawn frames, seen by a
  // camera 3 units high either way (120 pixels a unit).
  std::vector<float> drawn_x(int n) {
    std::vector<float> xs;
    for (int i = 0; i < n; ++i) {
      frames(1);
      engine->with_drawn_poses([&] {
        xs.push_back(cam->world_to_screen_point(player->transform().position()).x);
      });
    }
    return xs;
  }
  static float spread_of_steps(const std::vector<float>& xs) {
    std::vector<float> steps;
    for (size_t i = 1; i < xs.size(); ++i) steps.push_back(xs[i] - xs[i - 1]);
    auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
    return *hi - *lo;
  }
  void SetUp() override {
    FighterTest::SetUp();
    auto* go = world().create("Camera");
    go->set_tag("MainCamera");
    go->transform().set_position({0, 0, -10});
    cam = go->add_component<Camera>();
    cam->orthographic_size = 3;
    player = spawn_player({-4, 0});
    frames(2);
    key_down(Key::D);
    frames(20);  // up to walking speed
    ASSERT_NEAR(player->rb->velocity().x, player->speed, 1e-3f);
  }
  Camera* cam = nullptr;
  player_control* player = nullptr;
};

TEST_F(DrawnMotion, AWalkingFighterMovesEvenlyFromFrameToFrame) {
  engine->interpolate_poses = true;
  frames(2);  // two steps noted
  std::vector<float> xs = drawn_x(60);
  EXPECT_GT(xs.back() - xs.front(), 100) << "it walks across the screen";
  EXPECT_LT(spread_of_steps(xs), 1.0f);
}

// The same walk drawn at the stepped poses stutters by a whole step's move:
// what the measure above would catch.
TEST_F(DrawnMotion, SteppedPosesAloneStutter) {
  engine->interpolate_poses = false;
  EXPECT_GT(spread_of_steps(drawn_x(60)), 3.0f);
}

}  // namespace
