// The camera: the follow's limits from the walls and the height band, the
// settled view, the sweep that never goes back, the shake with its zoom
// pulse, death slow motion, the letterboxed half-width, the storey band and
// the scripted moves.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/level/level_fixture.hpp"

using level_test::LevelTest;
using testing_support::log_has;

namespace {

class CameraFollow : public LevelTest {
 protected:
  void build(eng::Vec2 player_at, float size = 3) {
    make_managers();
    make_camera(size);
    make_player(player_at);
    make_rooms({{"A", 1}});
    frames(1);  // the rooms' start initialises the camera
    w = cameras->Camera_weight;
  }
  eng::Vec3 root() const { return cameras->Camera_root->position(); }
  void put_player(eng::Vec2 at) { player->transform().set_position({at.x, at.y, at.y}); }
  void walls(float left, float right) {
    rooms->Left_Bound->set_position({left, 0, 0});
    rooms->Right_Bound->set_position({right, 0, 0});
  }
  float w = 0;
};

// Where the root settles for a player standing somewhere between two walls.
struct LimitCase {
  const char* name;
  float left, right;  // walls
  eng::Vec2 player;
  float x, y;  // expected root; NAN: the left limit
};

class Limits : public CameraFollow, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(Limits, TheRootSettlesInsideTheWallsAndTheBand) {
  const LimitCase& c = GetParam();
  build(c.player);
  walls(c.left, c.right);
  put_player(c.player);
  frames(240);
  float x = std::isnan(c.x) ? c.left + w : c.x;
  EXPECT_NEAR(root().x, x, 1e-3f);
  EXPECT_NEAR(root().y, c.y, 1e-3f);
  EXPECT_EQ(root().z, -20);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, Limits,
    ::testing::Values(
        LimitCase{"middle", 0, 40, {20, 1.0f}, 20, 1.9f},
        LimitCase{"near_the_right_wall", 0, 40, {39.5f, 0}, 40 - 16.0f / 3, 1.41f},
        LimitCase{"near_the_left_wall", 0, 40, {0.4f, 0}, NAN, 1.41f},
        LimitCase{"above_the_band", 0, 40, {20, 4}, 20, 2.15f},
        LimitCase{"below_the_band", 0, 40, {20, -1.5f}, 20, 1.41f},
        // walls closer than two half-widths: the left limit wins
        LimitCase{"narrow_room", 0, 8, {6, 0}, NAN, 1.41f}),
    [](const auto& info) { return std::string(info.param.name); });

// Standing still, the root comes to rest. (The smoothed point's depth keeps
// swinging between the fixed -20 and the pull towards the player, so the
// limits are still refreshed every other step, to the same values.)
TEST_F(CameraFollow, AViewOnAStillPlayerComesToRest) {
  build({12, 0});
  frames(900);  // the 3D speed clamp spends most of each step on depth: a slow glide
  eng::Vec3 settled = root();
  EXPECT_NEAR(settled.x, 12, 1e-4f);
  frames(60);
  EXPECT_EQ(root(), settled);
  EXPECT_FLOAT_EQ(cameras->Left_Bound, rooms->Left_Bound->position().x + w);
  EXPECT_FLOAT_EQ(cameras->Right_Bound, rooms->Right_Bound->position().x - w);
}

TEST_F(CameraFollow, DuringASweepTheViewNeverMovesBack) {
  build({12, 0});
  frames(600);
  rooms->is_follow = true;
  rooms->Cur_Left_Bound_pos = 100;  // the sweep goes on throughout
  float last = root().x;
  for (int i = 0; i < 120; ++i) {
    put_player({12 - 0.05f * i, 0});
    frames(1);
    EXPECT_GE(root().x, last);
    last = root().x;
  }
  EXPECT_NEAR(root().x, 12, 1e-3f);
}

// The follow starts from the origin, not from the player: the first step
// moves at most 2 units from there, and the left limit holds it.
TEST_F(CameraFollow, TheFirstStepGlidesFromTheOriginHeldByTheLimits) {
  build({12, 0});
  EXPECT_EQ(root().x, 12) << "start-up puts the root above the player";
  frames(1);  // the first physics step
  EXPECT_FLOAT_EQ(root().x, w);
  EXPECT_FLOAT_EQ(cameras->camera_newpoint.x, w);
  frames(120);
  EXPECT_GT(root().x, 11) << "then it glides towards the player";
}

TEST_F(CameraFollow, AShakeZoomsInAndBackWhileThePositionShakes) {
  build({12, 0});
  frames(60);
  cameras->Shack_camera(0.3f, 0.3f);
  float start = now(), min_size = 10, min_at = 0, max_offset = 0;
  while (now() - start < 0.4f) {
    frames(1);
    if (camera->orthographic_size < min_size) min_size = camera->orthographic_size, min_at = now() - start;
    max_offset = std::max(max_offset, camera->transform().local_position().length());
  }
  EXPECT_NEAR(min_size, 3 * 0.92f, 1e-3f);
  EXPECT_NEAR(min_at, 0.15f, 1.0f / 60 + 1e-4f);
  EXPECT_EQ(camera->orthographic_size, 3) << "back after 0.3 s";
  EXPECT_GT(max_offset, 0.02f);
  EXPECT_LE(max_offset, 0.3f * 1.5f);
  EXPECT_EQ(camera->transform().local_position(), (eng::Vec3{0, 0, 0}));
}

TEST_F(CameraFollow, ASecondShakeFinishesTheFirstAndStartsAnew) {
  build({12, 0});
  frames(60);
  cameras->Shack_camera(0.3f, 0.3f);
  frames(6);
  cameras->Shack_camera(0.3f, 0.3f);
  EXPECT_NEAR(camera->orthographic_size, 3 * 0.92f, 1e-4f) << "the running zoom jumped to its end";
  frames(30);
  EXPECT_EQ(camera->orthographic_size, 3);
  EXPECT_EQ(camera->transform().local_position(), (eng::Vec3{0, 0, 0}));
}

TEST_F(CameraFollow, DeathSlowMotionLastsOneRealSecond) {
  build({12, 0});
  frames(10);
  cameras->Dead_Camera_action(1);
  float real0 = eng::Time::realtime_since_startup(), game0 = now();
  frames(1);
  EXPECT_FLOAT_EQ(eng::Time::time_scale(), 0.3f);
  float real_end = -1;
  for (int i = 0; i < 200 && real_end < 0; ++i) {
    frames(1);
    if (eng::Time::time_scale() == 1) real_end = eng::Time::realtime_since_startup();
  }
  ASSERT_GT(real_end, 0);
  EXPECT_NEAR(real_end - real0, 1.0f, 1.0f / 60 + 1e-3f);
  EXPECT_NEAR(now() - game0, 0.3f, 1e-3f) << "0.3 s of game time";
}

// The visible half-width follows the 16:9 picture the camera letterboxes
// into, whatever the screen: on a 2400x1080 phone a player beside the left
// wall stays in view.
TEST_F(CameraFollow, TheHalfWidthFollowsTheLetterboxedView) {
  struct Screen {
    int w, h;
  };
  for (Screen s : {Screen{2400, 1080}, Screen{1280, 720}, Screen{1024, 768}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    restart_with_screen(s.w, s.h);
    build({0.1f, 0}, 5);
    EXPECT_NEAR(cameras->Camera_weight, 16.0f / 9 * 5, 1e-3f) << "8.889, not the screen's aspect";
    EXPECT_FLOAT_EQ(rooms->Camare_wieth, cameras->Camera_weight);
    walls(0, 40);
    put_player({0.35f, 0});
    frames(240);
    float view_left = camera->transform().position().x - camera->half_width();
    EXPECT_NEAR(view_left, 0, 1e-3f) << "the wall is the view's edge";
    EXPECT_GE(player->transform().position().x, view_left);
  }
}

TEST_F(CameraFollow, StoreyChangesMoveTheBandByOneStorey) {
  build({12, 0});
  float top = cameras->top_height, low = cameras->low_height;
  EXPECT_FLOAT_EQ(low, -1.59f + 3) << "low_point.y + the camera's size";
  cameras->lower_Level();
  EXPECT_FLOAT_EQ(cameras->top_height, top - 7.07f);
  EXPECT_FLOAT_EQ(cameras->low_height, low - 7.07f);
  cameras->Up_Level();
  EXPECT_FLOAT_EQ(cameras->top_height, top);
  EXPECT_FLOAT_EQ(cameras->low_height, low);
}

TEST_F(CameraFollow, ALockedTargetIsFollowedAsItIsAndASecondLockIsIgnored) {
  build({12, 0});
  frames(60);
  auto* a = world().create("A");
  a->transform().set_position({14, 0.5f, 0});
  auto* b = world().create("B");
  b->transform().set_position({8, 0.5f, 0});
  cameras->Lock_Target(&a->transform(), 0.5f);
  cameras->Lock_Target(&b->transform(), 0.5f);
  EXPECT_EQ(cameras->lock_target.get(), &a->transform());
  frames(2);
  EXPECT_NEAR(root().x, 14, 1e-4f) << "no smoothing";
  frames(40);
  EXPECT_FALSE(cameras->lock_camera);
  EXPECT_EQ(cameras->lock_target.get(), &a->transform()) << "the target stays";
  world().destroy(a);
  frames(600);
  EXPECT_NEAR(root().x, 12, 1e-3f) << "a destroyed target: the player again";
}

TEST_F(CameraFollow, TheBossRoomPanTakesTheRootAndRecoveryGivesItBack) {
  build({12, 0});
  frames(30);
  cameras->Room_Camare_anim();
  EXPECT_TRUE(cameras->Anim_state);
  EXPECT_EQ(root(), (eng::Vec3{125.3f, 0.9f, -10}));
  frames(91);
  EXPECT_NEAR(root().x, 141, 1e-3f);
  frames(90);
  EXPECT_NEAR(root().x, 141, 1e-3f) << "held";
  frames(61);
  EXPECT_NEAR(root().x, 125.3f, 1e-3f);
  put_player({20, 0});
  frames(30);
  EXPECT_NEAR(root().x, 125.3f, 1e-3f) << "no follow during the cutscene";
  cameras->Recover_Camera_state();
  EXPECT_FALSE(cameras->Anim_state);
  EXPECT_EQ(root(), (player->transform().position() + eng::Vec3{0, 0.9f, 0}));
  bool moved = false;
  cameras->Move_to_Boss([&] { moved = true; });
  frames(13);
  EXPECT_TRUE(moved);
}

}  // namespace
