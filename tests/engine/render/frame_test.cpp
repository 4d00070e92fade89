// Whole drawn frames: what lands where, in which order, through which path.
#include <SDL.h>

#include <filesystem>

#include "engine/app/engine.hpp"
#include "engine/app/platform.hpp"
#include "engine/core/log.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "render_fixture.hpp"

using namespace eng;
using render_test::near_color;

namespace {

constexpr Color kRed{0.9f, 0.1f, 0.1f, 1}, kGreen{0.1f, 0.8f, 0.2f, 1}, kBlue{0.1f, 0.2f, 0.9f, 1};
const char* kCard = "assets/textures/demo/card.png";
const char* kCrate = "assets/textures/demo/crate.png";
// Texel colours of the demo card (tools/make_demo_textures.cpp).
constexpr Color kCardRed{200 / 255.f, 30 / 255.f, 40 / 255.f},
    kCardPaper{245 / 255.f, 240 / 255.f, 228 / 255.f};
constexpr Color kDiamond{210 / 255.f, 35 / 255.f, 45 / 255.f},
    kBand{50 / 255.f, 90 / 255.f, 200 / 255.f};

// A UI quad in the bottom-left corner of the canvas, 40 units square.
struct UiCornerQuad final : Drawable {
  ENG_COMPONENT(UiCornerQuad)
  void draw(Renderer& r) override {
    const Vec2 q[4] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    r.submit_quad({DrawPass::Ui}, 0, q, {1, 1, 1, 1});
  }
};

bool log_has_errors() {
  for (auto& e : Log::captured())
    if (e.level == LogLevel::Error || e.level == LogLevel::Exception) return true;
  return false;
}

// A run of the given kind and window size, for tests that open a renderer themselves.
RunConfig sized_run(bool headless, int width, int height) {
  RunConfig cfg;
  cfg.headless = headless;
  cfg.width = width;
  cfg.height = height;
  return cfg;
}

}  // namespace

class Frame : public render_test::RenderTest {};

// The engine's own screenshot path (--screenshot FRAME:FILE): only the asked
// frame is written, and its pixels show each object at its place.
TEST_F(Frame, HeadlessScreenshotShowsObjectsAtTheirPlaces) {
  std::string path = temp_dir() + "/frame1.png";
  std::filesystem::remove(path);
  config.screenshots = {{1, path}};
  start(1280, 720);
  camera();
  sprite("red", {-4, 2, 0}, kRed);
  sprite("green", {3, -1, 0}, kGreen, {2, 2});
  frames(1);
  EXPECT_FALSE(std::filesystem::exists(path)) << "frame 0 is not the one asked for";
  frames(1);
  PixelImage img;
  std::string error;
  ASSERT_TRUE(read_png(path, img, &error)) << error;
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);
  EXPECT_TRUE(near_color(at_world(img, {-4, 2}), kRed));
  EXPECT_TRUE(near_color(at_world(img, {3, -1}), kGreen));
  EXPECT_TRUE(near_color(at_world(img, {3.9f, -0.1f}), kGreen)) << "the 2x2 sprite's corner";
  EXPECT_TRUE(near_color(at_world(img, {4.1f, -1}), kBackground)) << "just outside it";
  EXPECT_TRUE(near_color(at_world(img, {6, 3.5f}), kBackground));
  // World y up is screen y up: the red sprite is in the upper half of the picture.
  EXPECT_TRUE(near_color(img.rgba(1280 / 2 - 4 * 72, 360 - 2 * 72), kRed));
  EXPECT_FALSE(log_has_errors());
}

// Texture orientation: the card's marker is in its top-left corner; mirroring
// by a negative scale or flip_x moves it right, flip_y moves it down.
TEST_F(Frame, TexturedSpritesKeepTheirOrientation) {
  start(1280, 720);
  camera();
  struct Case {
    const char* what;
    Vec3 scale;
    bool flip_x, flip_y;
    Vec2 probe;  // in the card's unmirrored local frame, world units
    Color want;
  } cases[] = {
      {"plain: marker top-left", {1, 1, 1}, false, false, {-0.40f, 0.68f}, kCardRed},
      {"plain: paper top-right", {1, 1, 1}, false, false, {0.40f, 0.68f}, kCardPaper},
      {"plain: centre", {1, 1, 1}, false, false, {0, 0}, kDiamond},
      {"plain: band at the bottom", {1, 1, 1}, false, false, {0, -0.64f}, kBand},
      {"negative x scale: marker top-right", {-1, 1, 1}, false, false, {0.40f, 0.68f}, kCardRed},
      {"flip_x: marker top-right", {1, 1, 1}, true, false, {0.40f, 0.68f}, kCardRed},
      {"flip_y: marker bottom-left", {1, 1, 1}, false, true, {-0.40f, -0.68f}, kCardRed},
      {"flip_y: band at the top", {1, 1, 1}, false, true, {0, 0.64f}, kBand},
  };
  auto* go = world().create("card");
  auto* s = go->add_component<SpriteRenderer>();
  s->texture = kCard;
  s->size = {0, 0};  // the texture's own size: 64x96 pixels at 50 per unit
  s->pixels_per_unit = 50;
  for (const Case& c : cases) {
    go->transform().set_local_scale(c.scale);
    s->flip_x = c.flip_x;
    s->flip_y = c.flip_y;
    PixelImage img = draw();
    EXPECT_TRUE(near_color(at_world(img, c.probe), c.want)) << c.what;
  }
  EXPECT_NEAR(s->effective_size().x, 1.28f, 1e-5f);
  // Rotation turns the card about its pivot: at 90 degrees its top-left corner is at the
  // bottom-left.
  go->transform().set_local_scale({1, 1, 1});
  s->flip_x = s->flip_y = false;
  go->transform().set_euler_angles({0, 0, 90});
  PixelImage img = draw();
  EXPECT_TRUE(near_color(at_world(img, {-0.68f, -0.40f}), kCardRed));
}

// Back to front: sorting layer, then order in layer, then depth (larger z
// farther), then creation order.
TEST_F(Frame, DrawOrderFollowsLayerOrderDepthAndCreation) {
  start(640, 360);
  camera();
  struct Case {
    const char* what;
    float z_a, z_b;
    int order_a, order_b;
    int layer_a, layer_b;
    bool a_on_top;
  } cases[] = {
      {"nearer z is in front", -1, 1, 0, 0, 0, 0, true},
      {"farther z is behind", 2, 0.5f, 0, 0, 0, 0, false},
      {"same key: the later one is on top", 0, 0, 0, 0, 0, 0, false},
      {"order beats depth", 5, -5, 1, 0, 0, 0, true},
      {"sorting layer beats order", 0, 0, -100, 100, 1, 0, true},
      {"lower sorting layer is behind", -3, 3, 0, 0, -1, 0, false},
  };
  auto* a = sprite("a", {0, 0, 0}, kRed, {2, 2});
  auto* b = sprite("b", {0.5f, 0, 0}, kBlue, {2, 2});
  for (const Case& c : cases) {
    a->transform().set_position({0, 0, c.z_a});
    b->transform().set_position({0.5f, 0, c.z_b});
    a->order = c.order_a;
    b->order = c.order_b;
    a->sorting_layer = c.layer_a;
    b->sorting_layer = c.layer_b;
    PixelImage img = draw();
    EXPECT_TRUE(near_color(at_world(img, {0.25f, 0}), c.a_on_top ? kRed : kBlue)) << c.what;
    EXPECT_TRUE(near_color(at_world(img, {-0.75f, 0}), kRed)) << c.what << ": a alone";
    EXPECT_TRUE(near_color(at_world(img, {1.25f, 0}), kBlue)) << c.what << ": b alone";
  }
}

// The world is letterboxed to the camera's aspect; the UI covers the whole
// window, bars included.
TEST_F(Frame, LetterboxBarsAndUiOverTheWholeWindow) {
  struct Case {
    int w, h;
    Rect viewport;  // expected, in bottom-up pixels
  } cases[] = {
      {2400, 1080, {240, 0, 1920, 1080}},  // a wide phone: bars left and right
      {1280, 720, {0, 0, 1280, 720}},      // 16:9: no bars
      {1080, 1080, {0, 236, 1080, 608}},   // square: bars above and below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    TearDown();
    start(c.w, c.h);
    Camera* cam = camera({0, 0, -10}, 5, 16.0f / 9.0f);
    Rect r = cam->pixel_rect();
    EXPECT_EQ(r.x, c.viewport.x);
    EXPECT_EQ(r.y, c.viewport.y);
    EXPECT_EQ(r.w, c.viewport.w);
    EXPECT_EQ(r.h, c.viewport.h);
    EXPECT_NEAR(cam->half_width(), 5 * 16.0f / 9.0f, 0.02f)
        << "the visible width follows the viewport";
    // A sprite reaching past the right edge of the view is cut at the viewport.
    sprite("edge", {cam->half_width(), 0, 0}, kGreen, {1, 1});
    world().create("ui")->add_component<UiCornerQuad>();
    PixelImage img = draw();
    float inside_right = r.x + r.w - 2, mid_y = r.y + r.h / 2;
    EXPECT_TRUE(near_color(at_screen(img, {inside_right, mid_y}), kGreen));
    EXPECT_TRUE(near_color(at_screen(img, {r.x + 2, mid_y}), kBackground));
    if (r.x > 0) {
      EXPECT_TRUE(near_color(at_screen(img, {r.x - 2, mid_y}), {0, 0, 0})) << "left bar";
      EXPECT_TRUE(near_color(at_screen(img, {r.x + r.w + 2, mid_y}), {0, 0, 0})) << "right bar";
    }
    if (r.y > 0) {
      EXPECT_TRUE(near_color(at_screen(img, {c.w / 2.0f, r.y - 2}), {0, 0, 0})) << "bottom bar";
      EXPECT_TRUE(near_color(at_screen(img, {c.w / 2.0f, r.y + r.h + 2}), {0, 0, 0})) << "top bar";
    }
    float s = renderer->ui_scale();
    EXPECT_TRUE(near_color(at_screen(img, {2, 2}), {1, 1, 1})) << "the UI covers the bar";
    EXPECT_TRUE(near_color(at_screen(img, {40 * s - 3, 40 * s - 3}), {1, 1, 1}));
    EXPECT_FALSE(near_color(at_screen(img, {40 * s + 3, 40 * s + 3}), {1, 1, 1}));
  }
}

// On the software renderer the axis-aligned sprites of a room, textured or
// plain, are rectangle copies; what needs triangles (a line) goes to SDL in
// one batch between them.
TEST_F(Frame, AxisAlignedSpritesAreCopiesAndTrianglesAreBatched) {
  start(1280, 720);
  camera();
  for (int i = 0; i < 60; ++i) {
    auto* s = sprite("sprite", {-8.0f + 0.27f * i, (i % 7) - 3.0f, 0.01f * (i % 5)}, {1, 1, 1, 1},
                     {0.5f, 0.5f});
    if (i % 3 == 0) s->texture = kCard;
    if (i % 3 == 1) s->texture = kCrate;
  }
  draw();
  EXPECT_EQ(renderer->stats().items, 60);
  EXPECT_EQ(renderer->stats().copies, 60);
  EXPECT_EQ(renderer->stats().draw_calls, 0);
  auto* line = world().create("line")->add_component<LineRenderer>();
  line->points = {{-5, -4, 0}, {5, -3, 0}};  // slanted: triangles
  auto* text = world().create("text")->add_component<TextRenderer>();
  text->text = "Street Cards";
  text->order = 1;
  draw();
  EXPECT_EQ(renderer->stats().items, 62);
  EXPECT_EQ(renderer->stats().copies, 61) << "the text too";
  EXPECT_EQ(renderer->stats().draw_calls, 1) << "the line";
  EXPECT_FALSE(log_has_errors());
}

// Sprites out of the camera's view are not submitted at all.
TEST_F(Frame, SpritesOutsideTheViewAreCulled) {
  start(1280, 720);
  camera();
  sprite("seen", {8.5f, 0, 0}, kRed);     // half inside the right edge (8.89)
  sprite("unseen", {10.5f, 0, 0}, kRed);  // wholly outside
  sprite("below", {0, -6, 0}, kRed);
  draw();
  EXPECT_EQ(renderer->stats().items, 1);
}

// The demo scene loads (every render component is known by its scene name)
// and draws without errors: its sprites copied, its slanted and round shapes
// in a few batches of triangles.
TEST_F(Frame, PlatformDemoSceneDraws) {
  start(2400, 1080);
  world().load_scene_now("Platform_Demo");
  frames(30);
  PixelImage img = draw();
  EXPECT_FALSE(log_has_errors());
  EXPECT_GE(renderer->stats().items, 21) << "every drawable of the demo is in view";
  EXPECT_GE(renderer->stats().copies, 10);
  EXPECT_LE(renderer->stats().draw_calls, 8);
  EXPECT_TRUE(near_color(img.rgba(100, 540), {0, 0, 0})) << "letterbox bar";
  // The title is pale yellow text centred near the top of the view.
  int yellow = 0;
  for (int y = 40; y < 140; ++y)
    for (int x = 700; x < 1700; ++x) {
      auto p = img.rgba(x, y);
      yellow += (p.r > 200 && p.g > 190 && p.b < 200) ? 1 : 0;
    }
  EXPECT_GT(yellow, 2000);
}

// With a window (SDL's dummy video driver here): the same drawing, the
// screenshot read before the frame is presented, the clock and F11 hooks set
// on the engine.
TEST(WindowedFrame, DrawsAndCapturesThroughTheWindow) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
  Log::set_capture(true);
  Log::set_stderr_enabled(false);
  Engine engine(sized_run(false, 320, 180));
  auto r = open_renderer(engine, {});
  // SDL always has its dummy driver: a window that cannot open is a fault here,
  // not a reason to skip.
  ASSERT_TRUE(r) << "no window on SDL's dummy video driver: " << SDL_GetError();
  EXPECT_FALSE(r->headless());
  EXPECT_TRUE(static_cast<bool>(engine.wall_clock));
  EXPECT_TRUE(static_cast<bool>(engine.toggle_fullscreen));
  Renderer* renderer = r.get();
  engine.world().add_subsystem(std::move(r));
  auto* go = engine.world().create("cam");
  go->transform().set_position({0, 0, -10});
  auto* cam = go->add_component<Camera>();
  cam->background = {0, 0, 1, 1};
  auto* s = engine.world().create("s")->add_component<SpriteRenderer>();
  s->color = {1, 0, 0, 1};
  renderer->begin_frame();
  renderer->render();
  PixelImage img = renderer->read_pixels();
  renderer->end_frame();
  ASSERT_EQ(img.width, 320);
  EXPECT_TRUE(near_color(img.rgba(160, 90), {1, 0, 0}));
  EXPECT_TRUE(near_color(img.rgba(10, 10), {0, 0, 1}));
  engine.world().destroy_immediate_all();
  Log::set_capture(false);
}

// A window on SDL's software renderer is filled by our own drawing, like a
// headless run: the same pixels for turned, half-transparent and slanted
// shapes (SDL's own fill would differ along their edges). Its vsync is not
// claimed, since that renderer never waits for the display.
TEST(WindowedFrame, ASoftwareWindowIsFilledLikeHeadless) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  Log::set_capture(true);
  Log::set_stderr_enabled(false);
  auto draw = [](bool headless, bool* vsync) {
    Engine engine(sized_run(headless, 200, 120));
    auto r = open_renderer(engine, {});
    EXPECT_TRUE(r) << SDL_GetError();
    if (!r) return PixelImage{};
    Renderer* renderer = r.get();
    engine.world().add_subsystem(std::move(r));
    *vsync = renderer->set_vsync(true);
    auto* go = engine.world().create("cam");
    go->transform().set_position({0, 0, -10});
    go->add_component<Camera>()->background = {0.1f, 0.2f, 0.3f, 1};
    auto* turned = engine.world().create("turned");
    turned->transform().set_rotation(Quat::euler(0, 0, 31));
    turned->add_component<SpriteRenderer>()->color = {1, 0.5f, 0, 0.6f};
    engine.world().create("plain")->add_component<SpriteRenderer>()->color = {0, 1, 0, 1};
    engine.world().find("plain")->transform().set_position({2.3f, 1.1f, 0});
    auto* line = engine.world().create("line")->add_component<LineRenderer>();
    line->points = {{-4, -3, 0}, {3, -1.7f, 0}, {4.2f, 2.9f, 0}};
    line->width = 0.37f;
    renderer->begin_frame();
    renderer->render();
    PixelImage img = renderer->read_pixels();
    renderer->end_frame();
    engine.world().destroy_immediate_all();
    return img;
  };
  bool vsync_headless = true, vsync_window = true;
  const PixelImage headless = draw(true, &vsync_headless), window = draw(false, &vsync_window);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
  ASSERT_EQ(window.width, headless.width);
  ASSERT_EQ(window.height, headless.height);
  int differ = 0;
  for (size_t i = 0; i < headless.argb.size(); ++i) differ += headless.argb[i] != window.argb[i];
  EXPECT_EQ(differ, 0) << "pixels the window drew otherwise";
  EXPECT_FALSE(vsync_window);
  bool warned = false;
  for (auto& e : Log::captured())
    warned = warned || e.message.find("does not wait for the display") != std::string::npos;
  EXPECT_TRUE(warned);
  Log::set_capture(false);
}

// The frame limiter: without vsync it fills the frame's share of the target
// rate; with vsync the present already waited, so it adds nothing unless the
// present came back at once (then half a refresh, never a spin).
TEST(FramePacing, TheLimiterSleepsOnlyWhenNothingElsePaces) {
  struct Case {
    double elapsed;
    int target_fps;
    bool vsync;
    int refresh_hz;
    double wait;
  };
  const Case cases[] = {
      {0.004, 60, false, 60, 1.0 / 60 - 0.004},    // the limiter fills the frame
      {0.004, 120, false, 60, 1.0 / 120 - 0.004},  // the phantom buff's 120 fps
      {0.020, 60, false, 60, 0},                   // a slow frame waits for nothing
      {0.0167, 60, true, 60, 0},                   // the present waited for the display
      {0.0083, 120, true, 120, 0},
      {0.0069, 60, true, 144, 0},   // a faster display is not held back to 60
      {0.0005, 60, true, 60, 0.5 / 60 - 0.0005},    // a present that did not wait
      {0.0005, 60, true, 0, 0.5 / 60 - 0.0005},     // refresh unknown: taken as 60 Hz
      {0.0005, 120, true, 60, 0.5 / 120 - 0.0005},
      {0.004, 0, false, 0, 1.0 / 60 - 0.004},       // no target: 60
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "elapsed " << c.elapsed << " target " << c.target_fps
                                    << (c.vsync ? " vsync " : " no vsync ") << c.refresh_hz);
    EXPECT_NEAR(frame_pacing_wait(c.elapsed, c.target_fps, c.vsync, c.refresh_hz), c.wait, 1e-9);
  }
}

// vsync follows the switch on a window, and a headless renderer (which
// presents nothing) never takes it, so headless runs keep their pacing.
TEST(FramePacing, VsyncIsAWindowsOnly) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
  Log::set_capture(true);
  Log::set_stderr_enabled(false);
  {
    RunConfig cfg;
    cfg.headless = true;
    Engine engine(cfg);
    auto r = open_renderer(engine, {});
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->set_vsync(true));
    EXPECT_FALSE(r->vsync());
  }
  {
    Engine engine(sized_run(false, 320, 180));
    auto r = open_renderer(engine, {});
    ASSERT_TRUE(r) << SDL_GetError();
    bool on = r->set_vsync(true);
    EXPECT_EQ(r->vsync(), on);
    // A renderer that cannot wait for the display says so, and the limiter paces.
    bool warned = false;
    for (auto& e : Log::captured()) warned = warned || e.message.find("vsync is not available") != std::string::npos;
    EXPECT_EQ(warned, !on);
    EXPECT_FALSE(r->set_vsync(false));
    EXPECT_FALSE(r->vsync());
  }
  Log::set_capture(false);
}
