// Textures: loading by asset path, atlas pages, missing files, and pages
// shared within a scene and dropped after a scene change.
#include <vector>

#include "engine/core/log.hpp"
#include "render_fixture.hpp"

using namespace eng;
using render_test::near_color;

namespace {

const char* kCard = "assets/textures/demo/card.png";
const char* kCrate = "assets/textures/demo/crate.png";

int errors_containing(const std::string& part) {
  int n = 0;
  for (auto& e : Log::captured())
    if (e.level == LogLevel::Error && e.message.find(part) != std::string::npos) ++n;
  return n;
}

}  // namespace

class Textures : public render_test::RenderTest {};

TEST_F(Textures, LoadedOncePerPathAndPackedTogether) {
  start();
  TextureCache& tc = renderer->textures();
  TextureId card = renderer->texture(kCard);
  TextureId crate = renderer->texture(kCrate);
  ASSERT_NE(card, 0u);
  ASSERT_NE(crate, 0u);
  EXPECT_EQ(renderer->texture(kCard), card);
  EXPECT_EQ(tc.width(card), 64);
  EXPECT_EQ(tc.height(card), 96);
  EXPECT_EQ(tc.use(card, 1)->page, tc.use(crate, 1)->page) << "small images share an atlas page";
  // A large image gets a texture of its own.
  std::vector<uint32_t> big(700 * 600, 0xFF102030u);
  TextureId large = tc.add_pixels("generated/big", 700, 600, big.data());
  ASSERT_NE(large, 0u);
  EXPECT_NE(tc.use(large, 1)->page, tc.use(card, 1)->page);
  EXPECT_EQ(tc.add_pixels("generated/big", 700, 600, big.data()), large) << "added once";
  EXPECT_EQ(renderer->texture("generated/big"), large) << "found by its name";
  EXPECT_EQ(tc.stats().pages, 3) << "the white page, one atlas page, the large image";
}

TEST_F(Textures, GeneratedPixelsDrawAsTheyWereMade) {
  start(640, 360);
  camera();
  // 4x4 in quadrants: red, green on top; blue, white below. (SDL's software
  // renderer cannot stretch a 2-texel-wide image: keep generated images at 4 or more.)
  uint32_t px[16];
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      px[y * 4 + x] =
          y < 2 ? (x < 2 ? 0xFFFF0000u : 0xFF00FF00u) : (x < 2 ? 0xFF0000FFu : 0xFFFFFFFFu);
  renderer->textures().add_pixels("generated/quads", 4, 4, px);
  auto* s = sprite("quads", {0, 0, 0}, {1, 1, 1, 1}, {4, 4});
  s->texture = "generated/quads";
  PixelImage img = draw();
  EXPECT_TRUE(near_color(at_world(img, {-1, 1}), {1, 0, 0}));
  EXPECT_TRUE(near_color(at_world(img, {1, 1}), {0, 1, 0}));
  EXPECT_TRUE(near_color(at_world(img, {-1, -1}), {0, 0, 1}));
  EXPECT_TRUE(near_color(at_world(img, {1, -1}), {1, 1, 1}));
  // A half-transparent tint blends over the background.
  s->color = {1, 1, 1, 0.5f};
  img = draw();
  Color mix{(1 + kBackground.r) / 2, kBackground.g / 2, kBackground.b / 2};
  EXPECT_TRUE(near_color(at_world(img, {-1, 1}), mix, 4));
}

TEST_F(Textures, MissingFileIsLoggedOnceAndShowsMagenta) {
  start(640, 360);
  camera();
  auto* s = sprite("missing", {0, 0, 0}, {1, 1, 1, 1});
  s->texture = "assets/textures/no_such.png";
  PixelImage img;
  for (int i = 0; i < 3; ++i) img = draw();
  EXPECT_TRUE(near_color(at_world(img, {0, 0}), {1, 0, 1}));
  EXPECT_EQ(errors_containing("no_such.png"), 1);
  EXPECT_EQ(renderer->texture("assets/textures/no_such.png"), 0u);
}

// Textures are shared within a scene. After a change, the first frame of
// the new scene decides: pages it did not draw from are dropped (their ids
// read invalid), pages it drew from stay, and a dropped image loads again
// when asked for.
TEST_F(Textures, SceneChangeDropsPagesTheNewSceneDoesNotUse) {
  start(640, 360);
  auto scene_with = [&](const char* texture) {
    return [this, texture](World&) {
      camera();
      if (texture) sprite("s", {0, 0, 0}, {1, 1, 1, 1})->texture = texture;
    };
  };
  world().register_scene("With_card", scene_with(kCard));
  world().register_scene("With_crate", scene_with(kCrate));
  world().register_scene("Bare", scene_with(nullptr));
  std::vector<uint32_t> big(600 * 600, 0xFFFFFFFFu);

  world().load_scene_now("With_card");
  draw();
  TextureId card = renderer->texture(kCard);
  ASSERT_TRUE(renderer->textures().valid(card));
  world().load_scene_now("With_crate");  // same atlas page: it stays
  draw();
  EXPECT_TRUE(renderer->textures().valid(card));

  world().load_scene_now("Bare");
  draw();
  EXPECT_FALSE(renderer->textures().valid(card));
  EXPECT_EQ(renderer->textures().stats().pages, 1) << "only the white page is left";

  world().load_scene_now("With_card");
  PixelImage img = draw();
  TextureId again = renderer->texture(kCard);
  EXPECT_TRUE(renderer->textures().valid(again));
  EXPECT_NE(again, card) << "a new id: holders of the old one see it invalid and look again";
  EXPECT_TRUE(near_color(at_world(img, {0, 0}), {210 / 255.f, 35 / 255.f, 45 / 255.f}));

  // An object kept across loads keeps its texture alive.
  auto* keeper = sprite("keeper", {2, 0, 0}, {1, 1, 1, 1});
  keeper->texture = kCrate;
  world().dont_destroy_on_load(&keeper->game_object());
  draw();
  TextureId crate = renderer->texture(kCrate);
  world().load_scene_now("Bare");
  draw();
  EXPECT_TRUE(renderer->textures().valid(crate));
}

// A backdrop tile far wider than the view (20 units, overhanging both edges)
// shows its texture where a small sprite would: no seam along the diagonal
// between its two triangles. The texture is eight bands of distinct colours.
TEST_F(Textures, ABackdropOverhangingTheViewKeepsItsTextureInPlace) {
  start(1280, 720);
  camera({0, 0, -10}, 3, 16.0f / 9);
  const int w = 2048, h = 64, bands = 8;
  const uint32_t colors[bands] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u,
                                  0xFF00FFFFu, 0xFFFF00FFu, 0xFFFFFFFFu, 0xFF000000u};
  std::vector<uint32_t> px(w * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[y * w + x] = colors[x * bands / w];
  renderer->textures().add_pixels("generated/bands", w, h, px.data());
  auto* s = sprite("backdrop", {0, 0, 0}, {1, 1, 1, 1}, {20.48f, 3});
  s->texture = "generated/bands";
  PixelImage img = draw();
  auto rgb = [](uint32_t c) {
    return Color{((c >> 16) & 255) / 255.0f, ((c >> 8) & 255) / 255.0f, (c & 255) / 255.0f};
  };
  for (int band = 2; band <= 5; ++band) {  // the four bands in view
    float x = -10.24f + 2.56f * (band + 0.5f);
    for (float y : {-1.3f, -0.5f, 0.5f, 1.3f}) {
      SCOPED_TRACE("band " + std::to_string(band) + " at y " + std::to_string(y));
      EXPECT_TRUE(near_color(at_world(img, {x - 0.9f, y}), rgb(colors[band])));
      EXPECT_TRUE(near_color(at_world(img, {x + 0.9f, y}), rgb(colors[band])));
    }
  }
}

// Backdrop tiles wider than the view are cut into cells; wherever the view
// stands and however far it zooms, the tiles on screen are drawn. A cell's
// texture coordinate one rounding step past 1 once made SDL refuse the whole
// batch, so a whole backdrop vanished from some frames (a 1920x1080 fight
// with the camera shaking).
TEST_F(Textures, BackdropTilesShowAtEveryViewPositionAndZoom) {
  start(1920, 1080);
  Camera* cam = camera({0, 0, -10}, 2.83f, 16.0f / 9);
  std::vector<uint32_t> px(2048 * 64, 0xFFD02030u);
  renderer->textures().add_pixels("generated/tile", 2048, 64, px.data());
  for (float x : {-10.24f, 10.24f, 30.72f}) {
    auto* s = sprite("tile", {x, -2.4f, 0}, {1, 1, 1, 1}, {20.48f, 4.8f});
    s->pivot = {0, 0};
    s->texture = "generated/tile";
  }
  const Color tile{0xD0 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f};
  for (float size : {2.6f, 2.83f, 3.0f}) {
    cam->orthographic_size = size;
    for (int step = 0; step < 40; ++step) {
      float x = 4.0f + step * 0.377f;  // the seam at 10.24 crosses the view
      cam->transform().set_position({x, 0.031f * step, -10});
      PixelImage img = draw();
      SCOPED_TRACE("view at " + std::to_string(x) + ", size " + std::to_string(size));
      ASSERT_TRUE(near_color(at_world(img, {x - 1.5f, 0}), tile));
      ASSERT_TRUE(near_color(at_world(img, {x + 1.5f, 0}), tile));
    }
  }
  for (auto& e : Log::captured()) EXPECT_NE(e.level, LogLevel::Warning) << e.message;
}

// Scaled tiles that overhang every edge of the view are copied in whole
// texels and filled as triangles along the edges: wherever the view stands
// and however far it zooms, no pixel of the view is left uncovered (no gap at
// the screen's edges, no crack between two tiles) and none shows another
// colour. Each tile has a border of another colour, so a texel picked from
// the wrong place shows too.
TEST_F(Textures, ScaledTilesCoverTheWholeViewAtEveryPositionAndZoom) {
  start(640, 360);
  Camera* cam = camera({0, 0, -10}, 2.83f, 16.0f / 9);
  const int w = 512, h = 256;
  std::vector<uint32_t> px(w * h, 0xFFD02030u);
  for (int y = 0; y < h; ++y)
    for (int x : {0, 1, w - 2, w - 1}) px[y * w + x] = 0xFF20D030u;  // left and right borders
  renderer->textures().add_pixels("generated/framed", w, h, px.data());
  for (float x : {-10.24f, 0.0f, 10.24f}) {
    auto* s = sprite("tile", {x, -5, 0}, {1, 1, 1, 1}, {10.24f, 10});
    s->pivot = {0, 0};
    s->texture = "generated/framed";
  }
  const Color tile{0xD0 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f};
  const Color border{0x20 / 255.0f, 0xD0 / 255.0f, 0x30 / 255.0f};
  for (float size : {2.1f, 2.83f, 3.7f}) {
    cam->orthographic_size = size;
    for (int step = 0; step < 12; ++step) {
      float x = -3.0f + step * 0.613f;
      cam->transform().set_position({x, 0.047f * step - 0.3f, -10});
      PixelImage img = draw();
      SCOPED_TRACE("view at " + std::to_string(x) + ", size " + std::to_string(size));
      int wrong = 0;
      for (int py = 0; py < img.height; ++py)
        for (int pxl = 0; pxl < img.width; ++pxl) {
          auto c = img.rgba(pxl, py);
          if (!near_color(c, tile) && !near_color(c, border)) ++wrong;
        }
      ASSERT_EQ(wrong, 0);
    }
  }
  EXPECT_GT(renderer->stats().copies, 0);
}
