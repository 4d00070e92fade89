// The player's body stays in the camera's view in every frame of a bot run
// of "Game", down the stairs into the underpass and through every room
// change: measured from the camera (its place and size, shakes and zoom
// pulses included) and the body's box.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/platform.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "game/core/EventManager.hpp"
#include "game/core/PoolManager.hpp"
#include "game/level/Bot.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/player_control.hpp"
#include "tests/support/test_world.hpp"

namespace {

class PlayerInView : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
    WorldTest::SetUp();
  }
  void TearDown() override {
    WorldTest::TearDown();
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
  }
};

// The share of a box [lo, hi] that lies inside the view's [a, b] on one axis.
float inside(float lo, float hi, float a, float b) {
  return std::max(0.0f, std::min(hi, b) - std::max(lo, a)) / (hi - lo);
}

TEST_F(PlayerInView, TheBodyIsInTheViewInEveryFrameOfABotRun) {
  config.seed = 7;  // a run that gets through several rooms
  restart();
  ASSERT_TRUE(eng::install_platform(*engine));
  Bot::install(world());
  world().load_scene_now("Game");
  Bound_Manager* rooms = Bound_Manager::Instance.get();
  player_control* player = Game_Data::Instance->Player.get();
  ASSERT_TRUE(rooms && player);
  eng::Camera* cam = eng::Camera::main();
  auto* body = player->Modle->game_object().get_component<eng::BoxCollider2D>();
  ASSERT_TRUE(cam && body);
  float worst = 1;
  int worst_frame = -1, rooms_seen = 0, last_room = -1;
  for (int frame = 0; frame < 9000 && !player->is_die; ++frame) {
    frames(1);
    if (rooms->Cur_Level != last_room) ++rooms_seen, last_room = rooms->Cur_Level;
    eng::Vec3 c = cam->transform().position();
    float hh = cam->orthographic_size, hw = cam->half_width();
    eng::Vec3 at = body->transform().position();
    eng::Vec2 mid{at.x + body->offset().x, at.y + body->offset().y}, half = body->size() * 0.5f;
    float share = inside(mid.x - half.x, mid.x + half.x, c.x - hw, c.x + hw) *
                  inside(mid.y - half.y, mid.y + half.y, c.y - hh, c.y + hh);
    if (share < worst) worst = share, worst_frame = frame;
  }
  std::printf("rooms entered %d; least share of the body in view %.2f (frame %d)\n", rooms_seen,
              worst, worst_frame);
  EXPECT_GE(rooms_seen, 2) << "the run went down the stairs";
  // The body may reach past the view's edge at a wall (the view stops at the
  // wall, the body is wider than the root's circle) or in a shake, never more.
  EXPECT_GE(worst, 0.75f) << "frame " << worst_frame;
}

}  // namespace
