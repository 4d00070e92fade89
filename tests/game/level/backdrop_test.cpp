// The parallax backdrop (dethp_Map) and the 16:9 screen fit (Target_screen).
#include <gtest/gtest.h>

#include "game/level/Target_screen.hpp"
#include "game/level/dethp_Map.hpp"
#include "tests/game/level/level_fixture.hpp"

using level_test::LevelTest;

namespace {

class Parallax : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    make_managers();
    make_camera();
    make_player({2, 0});
    auto* back = world().create("Backdrop");
    map = back->add_component<dethp_Map>();
    for (int i = 0; i < 3; ++i) {
      layers[i] = &world().create("Layer_" + std::to_string(i + 1), &back->transform())->transform();
      layers[i]->set_position({0, 1, 10});
    }
    map->layer_1 = layers[0];
    map->layer_2 = layers[1];
    map->layer_3 = layers[2];
    map->back_layer_1_offset_Y = 0.5f;
    map->back_layer_2_offset_Y = 0.25f;
    cameras->map_dethp = map;
  }
  // Puts the camera's root (the follow is held off) and the player.
  void place(eng::Vec2 camera_at, eng::Vec2 player_at) {
    cameras->Camera_root->set_position({camera_at.x, camera_at.y, -20});
    player->transform().set_position({player_at.x, player_at.y, player_at.y});
    frames(1);
  }
  eng::Vec3 layer(int i) const { return layers[i]->position(); }
  dethp_Map* map = nullptr;
  eng::Transform* layers[3] = {};
};

TEST_F(Parallax, LayersStayPutUntilTheCameraStartsTheMap) {
  cameras->Anim_state = true;
  place({10, 1.4f}, {10, 0});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(layer(i).x, 0) << i;
  EXPECT_FALSE(map->is_inite);
}

TEST_F(Parallax, LayersFollowTheCameraByTheirFactors) {
  cameras->inite_Camare();
  cameras->Anim_state = true;
  ASSERT_TRUE(map->is_inite);
  place({0, 1.4f}, {0, 0});
  float x0[3], y0[3];
  for (int i = 0; i < 3; ++i) x0[i] = layer(i).x, y0[i] = layer(i).y;
  // Sideways and down a storey, the player below the camera: the camera's
  // movement counts, in both directions.
  place({10, -5.6f}, {10, -7});
  const float fx[3] = {0.9f, 0.6f, 0.3f}, fy[3] = {0.5f, 0.25f, 0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(layer(i).x - x0[i], 10 * fx[i], 1e-4f) << i;
    EXPECT_NEAR(layer(i).y - y0[i], -7 * fy[i], 1e-4f) << i;
    EXPECT_EQ(layer(i).z, 10) << "the layers keep their depth";
  }
  // A player above the camera (a jump, a throw): its own rise counts.
  for (int i = 0; i < 3; ++i) y0[i] = layer(i).y;
  place({10, -5.6f}, {10, -3});
  EXPECT_NEAR(layer(0).y - y0[0], 4 * 0.5f, 1e-4f);
  EXPECT_NEAR(layer(1).y - y0[1], 4 * 0.25f, 1e-4f);
  // Back left: the camera's x, the layers follow again by their factors.
  for (int i = 0; i < 3; ++i) x0[i] = layer(i).x;
  place({4, -5.6f}, {4, -7});
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(layer(i).x - x0[i], -6 * fx[i], 1e-4f) << i;
}

// The fit, without a renderer, so the screen can change size under it.
class ScreenFit : public testing_support::WorldTest {};

TEST_F(ScreenFit, TheViewportIsTheCentredSixteenByNineAndRefitsWhenTheScreenChanges) {
  struct Case {
    int w, h;
    float x, y, vw, vh;
  };
  const Case cases[] = {
      {2400, 1080, 0.1f, 0, 0.8f, 1},      // a wide phone: bars at the sides
      {1024, 768, 0, 0.125f, 1, 0.75f},    // 4:3: bars above and below
      {1920, 1080, 0, 0, 1, 1},            // exactly 16:9: the whole screen
      {1080, 2400, 0, 0.37343752f, 1, 0.253125f},  // a phone held upright
  };
  world().set_screen_size({static_cast<float>(cases[0].w), static_cast<float>(cases[0].h)});
  auto* go = world().create("Main_camer");
  go->set_tag("MainCamera");
  auto* cam = go->add_component<eng::Camera>();
  cam->keep_aspect = 16.0f / 9;  // a scene's own setting gives way to the component
  auto* fit = go->add_component<Target_screen>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    world().set_screen_size({static_cast<float>(c.w), static_cast<float>(c.h)});
    frames(1);
    EXPECT_EQ(fit->screenW, c.w);
    EXPECT_EQ(fit->screenH, c.h);
    EXPECT_EQ(cam->keep_aspect, 0);
    EXPECT_NEAR(cam->viewport_position.x, c.x, 1e-5f);
    EXPECT_NEAR(cam->viewport_position.y, c.y, 1e-5f);
    EXPECT_NEAR(cam->viewport_size.x, c.vw, 1e-5f);
    EXPECT_NEAR(cam->viewport_size.y, c.vh, 1e-5f);
    EXPECT_NEAR(cam->aspect(), 16.0f / 9, 5e-3f) << "whole pixels";
  }
}

}  // namespace
