// The orthographic camera: viewport fitting, world <-> screen conversion and
// which camera is the main one.
#include "engine/scene/world.hpp"
#include "render_fixture.hpp"

using namespace eng;

// Checks how a camera maps world to screen and back, how a viewport is fitted to an aspect ratio,
// and which camera counts as the main one. Each test calls start to bring up a run before it makes
// cameras, and ends that run with TearDown before it changes the screen size. Expected positions
// are worked out from the camera's own pixel rectangle, so the same checks serve full, letterboxed
// and hand-set viewports.
class CameraTest : public render_test::RenderTest {};

TEST_F(CameraTest, WorldScreenRoundTripAndAnchors) {
  struct Case {
    const char* what;
    int w, h;
    Vec3 cam;
    float size, keep_aspect;
    Vec2 vp_pos, vp_size;
  } cases[] = {
      {"16:9 window", 1280, 720, {0, 0, -10}, 5, 0, {0, 0}, {1, 1}},
      {"moved camera, other size", 1920, 1080, {125.3f, -7.07f, -20}, 3, 0, {0, 0}, {1, 1}},
      {"wide phone, letterboxed", 2400, 1080, {10, 2, -10}, 3, 16.0f / 9, {0, 0}, {1, 1}},
      {"square window, letterboxed", 1080, 1080, {-4, 0, -10}, 5, 16.0f / 9, {0, 0}, {1, 1}},
      {"a viewport set by hand", 1280, 720, {1, 1, -10}, 4, 0, {0.25f, 0.1f}, {0.5f, 0.8f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs its own screen size, so the run before it ends first. On the first pass this
    // comes before any start, so TearDown must cope with that.
    TearDown();
    start(c.w, c.h);
    Camera* cam = camera(c.cam, c.size, c.keep_aspect);
    cam->viewport_position = c.vp_pos;
    cam->viewport_size = c.vp_size;
    // Read only after the viewport fields are set, since every expectation below is relative to
    // it.
    Rect r = cam->pixel_rect();
    // The camera's position is the viewport's centre; the view's top-right
    // corner is the viewport's top-right corner (screen y is bottom-up).
    Vec3 centre = cam->world_to_screen_point(c.cam);
    EXPECT_NEAR(centre.x, r.x + r.w / 2, 1e-2f);
    EXPECT_NEAR(centre.y, r.y + r.h / 2, 1e-2f);
    // The point lies at the camera's own depth, so its distance is zero.
    EXPECT_NEAR(centre.z, 0, 1e-5f);
    Vec3 corner = cam->world_to_screen_point({c.cam.x + cam->half_width(), c.cam.y + c.size, 0});
    EXPECT_NEAR(corner.x, r.x + r.w, 2e-2f);
    EXPECT_NEAR(corner.y, r.y + r.h, 2e-2f);
    EXPECT_NEAR(corner.z, -c.cam.z, 1e-4f) << "z is the distance in front of the camera";
    // The size is half the view's height, and the width follows the viewport's shape: the hand-set
    // case has 640 x 576 pixels, so 4 * 640 / 576 gives about 4.44.
    EXPECT_NEAR(cam->half_width(), c.size * r.w / r.h, 1e-4f);
    for (Vec3 p :
         {Vec3{0, 0, 0}, Vec3{3.5f, -2.25f, 1}, Vec3{-100, 40, 5}, c.cam + Vec3{0.01f, 0, 10}}) {
      Vec3 back = cam->screen_to_world_point(cam->world_to_screen_point(p));
      // The tolerance grows with the coordinate, because float error does: 0.2 at x = -100, but
      // never below 0.002.
      EXPECT_NEAR(back.x, p.x, 2e-3f * std::max(1.0f, std::fabs(p.x)));
      EXPECT_NEAR(back.y, p.y, 2e-3f * std::max(1.0f, std::fabs(p.y)));
      EXPECT_NEAR(back.z, p.z, 1e-4f);
    }
    // And from the screen side: the bottom-left of the viewport is the view's bottom-left.
    Vec3 bl = cam->screen_to_world_point({r.x, r.y, 10});
    EXPECT_NEAR(bl.x, c.cam.x - cam->half_width(), 1e-3f);
    EXPECT_NEAR(bl.y, c.cam.y - c.size, 1e-3f);
  }
}

TEST_F(CameraTest, FittedViewportIsCentredAndKeepsTheAspect) {
  struct Case {
    Vec2 screen;
    Rect want;
  } cases[] = {
      {{1920, 1080}, {0, 0, 1, 1}},
      {{2400, 1080}, {0.1f, 0, 0.8f, 1}},
      {{1440, 1080}, {0, 0.125f, 1, 0.75f}},
      {{1080, 1920}, {0, 0.341797f, 1, 0.316406f}},  // a phone held upright
  };
  for (const Case& c : cases) {
    // On 2400 x 1080 a 16:9 picture is 1920 wide, so the width is 0.8 and 0.1 is left on each
    // side.
    Rect r = Camera::fitted_rect(16.0f / 9, c.screen);
    EXPECT_NEAR(r.x, c.want.x, 1e-5f);
    EXPECT_NEAR(r.y, c.want.y, 1e-5f);
    EXPECT_NEAR(r.w, c.want.w, 1e-5f);
    EXPECT_NEAR(r.h, c.want.h, 1e-5f);
    // The rectangle is in fractions of the screen, so the aspect shows only after scaling back to
    // pixels.
    EXPECT_NEAR(r.w * c.screen.x / (r.h * c.screen.y), 16.0f / 9, 1e-4f);
  }
  // fit_aspect writes the same rectangle into the viewport fields.
  start(2400, 1080);
  Camera* cam = camera();
  cam->fit_aspect(16.0f / 9);
  EXPECT_NEAR(cam->viewport_position.x, 0.1f, 1e-6f);
  EXPECT_NEAR(cam->viewport_size.x, 0.8f, 1e-6f);
  EXPECT_NEAR(cam->aspect(), 16.0f / 9, 1e-3f);

  // A run that draws nothing has no renderer: the run's configured size counts.
  TearDown();
  config.width = 1440;
  config.height = 1080;
  // Calling the base set-up by name, after the config is filled in, starts a world without a
  // renderer.
  WorldTest::SetUp();
  ASSERT_EQ(Renderer::get(), nullptr);
  EXPECT_EQ(Camera::screen_size(), (Vec2{1440, 1080}));
  // The earlier camera belonged to the run that was torn down, so a new one is needed.
  cam = camera();
  cam->fit_aspect(16.0f / 9);
  EXPECT_NEAR(cam->viewport_position.y, 0.125f, 1e-6f);
  EXPECT_NEAR(cam->viewport_size.y, 0.75f, 1e-6f);
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneThenTheFirstEnabled) {
  start();
  EXPECT_EQ(Camera::main(), nullptr);
  auto* first = world().create("first")->add_component<Camera>();
  auto* second = world().create("second")->add_component<Camera>();
  EXPECT_EQ(Camera::main(), first) << "no tag: creation order";
  second->game_object().set_tag("MainCamera");
  EXPECT_EQ(Camera::main(), second);
  second->set_enabled(false);
  EXPECT_EQ(Camera::main(), first) << "a disabled camera is not the main one";
  // Enabled again first, so that the inactive object alone decides the next check.
  second->set_enabled(true);
  second->game_object().set_active(false);
  EXPECT_EQ(Camera::main(), first) << "nor one on an inactive object";
  second->game_object().set_active(true);
  EXPECT_EQ(Camera::main(), second);
  world().destroy(&second->game_object());
  // Destruction is queued, so the queue is run before asking again.
  world().process_destroy_queue();
  EXPECT_EQ(Camera::main(), first);
}
