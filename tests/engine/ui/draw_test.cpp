// Image fill geometry (bars and the radial sweep) and the draw items the UI
// pass gets: flipped to y down, in hierarchy order, faded by alpha groups,
// with texts placed by alignment at the window's pixel size.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/text_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_backend.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using namespace eng;

namespace {

float area(const std::vector<Vertex>& v, const std::vector<int>& idx) {
  float a = 0;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    Vec2 p = v[idx[i]].pos, q = v[idx[i + 1]].pos, r = v[idx[i + 2]].pos;
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

TEST(ImageMesh, RadialFillCoversTheSweptShareOfTheRect) {
  const Rect rects[] = {{0, 0, 100, 100}, {10, 20, 200, 80}};
  for (const Rect& r : rects)
    for (int origin = 0; origin < 4; ++origin)
      for (bool cw : {true, false})
        for (int eighths = 1; eighths < 8; ++eighths) {
          std::vector<Vertex> v;
          std::vector<int> idx;
          build_image_mesh(r, {FillMethod::Radial360, eighths / 8.0f, origin, cw}, {}, v, idx);
          // Every eighth of the sweep covers an eighth of the rect (the sweep
          // is even in the rect's square-normalised space).
          EXPECT_NEAR(area(v, idx), r.w * r.h * eighths / 8, r.w * r.h * 1e-4)
              << "origin " << origin << (cw ? " cw " : " ccw ") << eighths << "/8";
          for (const Vertex& p : v) {
            EXPECT_NEAR(p.uv.x, (p.pos.x - r.x) / r.w, 1e-4);
            EXPECT_NEAR(p.uv.y, 1 - (p.pos.y - r.y) / r.h, 1e-4);
          }
        }
}

TEST(ImageMesh, RadialFillIsAFanFromTheCentreThroughThePassedCorners) {
  struct Case {
    int origin;
    bool clockwise;
    float amount;
    std::vector<Vec2> fan;  // centre, then the outline in sweep order
  };
  const Case cases[] = {
      {2, true, 0.25f, {{50, 50}, {50, 100}, {100, 100}, {100, 50}}},  // top, clockwise: top right
      {2, false, 0.25f, {{50, 50}, {50, 100}, {0, 100}, {0, 50}}},     // top, anticlockwise
      {1, true, 0.5f, {{50, 50}, {100, 50}, {100, 0}, {0, 0}, {0, 50}}},  // right, down to left
      // A tenth from the bottom, clockwise, ends 36 degrees along the bottom edge to the left.
      {0, true, 0.1f, {{50, 50}, {50, 0}, {50 - 50 * std::tan(36 * kDeg2Rad), 0}}},
  };
  for (const Case& c : cases) {
    std::vector<Vertex> v;
    std::vector<int> idx;
    build_image_mesh({0, 0, 100, 100}, {FillMethod::Radial360, c.amount, c.origin, c.clockwise}, {},
                     v, idx);
    ASSERT_EQ(v.size(), c.fan.size()) << "origin " << c.origin << " amount " << c.amount;
    for (size_t i = 0; i < v.size(); ++i) {
      EXPECT_NEAR(v[i].pos.x, c.fan[i].x, 1e-3) << "vertex " << i;
      EXPECT_NEAR(v[i].pos.y, c.fan[i].y, 1e-3) << "vertex " << i;
    }
    for (size_t t = 0; t < idx.size(); t += 3)
      EXPECT_EQ(idx[t], 0);  // every triangle has the centre
  }
}

TEST(ImageMesh, BarFillsCutTheQuadAndItsTexture) {
  struct Case {
    FillMethod method;
    int origin;
    Rect part;             // covered part of (0, 0, 100, 50)
    float u0, u1, v0, v1;  // texture window: v0 at the part's top
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, {0, 0, 30, 50}, 0, 0.3f, 0, 1},
      {FillMethod::Horizontal, 1, {70, 0, 30, 50}, 0.7f, 1, 0, 1},
      {FillMethod::Vertical, 0, {0, 0, 100, 15}, 0, 1, 0.7f, 1},
      {FillMethod::Vertical, 1, {0, 35, 100, 15}, 0, 1, 0, 0.3f},
  };
  for (const Case& c : cases) {
    std::vector<Vertex> v;
    std::vector<int> idx;
    build_image_mesh({0, 0, 100, 50}, {c.method, 0.3f, c.origin, true}, {}, v, idx);
    ASSERT_EQ(v.size(), 4u);
    // Corners from the bottom left, anticlockwise.
    EXPECT_NEAR(v[0].pos.x, c.part.x, 1e-3);
    EXPECT_NEAR(v[0].pos.y, c.part.y, 1e-3);
    EXPECT_NEAR(v[2].pos.x, c.part.x + c.part.w, 1e-3);
    EXPECT_NEAR(v[2].pos.y, c.part.y + c.part.h, 1e-3);
    EXPECT_NEAR(v[0].uv.x, c.u0, 1e-5);
    EXPECT_NEAR(v[2].uv.x, c.u1, 1e-5);
    EXPECT_NEAR(v[2].uv.y, c.v0, 1e-5);
    EXPECT_NEAR(v[0].uv.y, c.v1, 1e-5);
  }
  std::vector<Vertex> v;
  std::vector<int> idx;
  build_image_mesh({0, 0, 100, 50}, {FillMethod::Radial360, 0, 0, true}, {}, v, idx);
  EXPECT_TRUE(v.empty());
}

// Texts are as wide as 10 pixels per byte and as tall as their pixel size.
class FakeBackend final : public UiBackend {
 public:
  struct Request {
    std::string font, text;
    int size, wrap;
    UiLineAlign align;
  };
  TextureId texture(const std::string& path) override { return path == "ui/icon.png" ? 5 : 0; }
  TextureId text_texture(const std::string& font, int size, const std::string& utf8, int wrap,
                         UiLineAlign align, Vec2& size_px) override {
    requests.push_back({font, utf8, size, wrap, align});
    size_px = {10.0f * utf8.size(), static_cast<float>(size)};
    return 9;
  }
  std::vector<Request> requests;
};

class DrawTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui->set_backend(&backend);
    root = canvas();
  }
  FakeBackend backend;
  GameObject* root = nullptr;
};

TEST_F(DrawTest, ItemsAreFlippedToYDownInHierarchyOrderAndFadedByGroups) {
  GameObject* panel = element("Panel", root, {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}});
  Image* back = panel->add_component<Image>();
  back->color = {1, 0, 0, 0.8f};
  panel->add_component<AlphaGroup>()->alpha = 0.5f;
  GameObject* inner = element("Icon", panel, {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {}});
  inner->add_component<Image>()->sprite = "ui/icon.png";
  inner->add_component<AlphaGroup>()->alpha = 0.5f;
  GameObject* hidden = element("Hidden", root, {});
  hidden->add_component<Image>()->color = {1, 1, 1, 0};  // a see-through blocker draws nothing

  const std::vector<DrawItem>& items = ui->build_draw_items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].pass, DrawPass::Ui);
  EXPECT_LT(items[0].order, items[1].order);
  float top = 1e9, bottom = -1e9;
  for (const Vertex& v : items[0].vertices) {
    top = std::min(top, v.pos.y);
    bottom = std::max(bottom, v.pos.y);
    EXPECT_NEAR(v.color.a, 0.4f, 1e-6);
  }
  EXPECT_NEAR(top, 1080 - 120, 1e-3);  // the rect's top edge (y 120 up) from the window's top
  EXPECT_NEAR(bottom, 1080 - 20, 1e-3);
  EXPECT_EQ(items[1].texture, 5u);
  EXPECT_NEAR(items[1].vertices[0].color.a, 0.25f, 1e-6);
  // Storage is reused: a second build gives the same items.
  EXPECT_EQ(ui->build_draw_items().size(), 2u);
  panel->get_component<AlphaGroup>()->alpha = 0;
  EXPECT_EQ(ui->build_draw_items().size(), 0u);
}

TEST_F(DrawTest, TextIsRasterisedAtWindowPixelsAndPlacedByAlignment) {
  ui->set_screen_size({1280, 720});  // 2/3 of a pixel per canvas unit
  GameObject* box = element("Label", root, {{0, 0}, {0, 0}, {0, 0}, {600, 300}, {300, 150}});
  Text* t = box->add_component<Text>();
  t->text = "HP 100";  // 6 bytes: 60 x 20 pixels at size 20 = 90 x 30 canvas units
  t->font_size = 30;
  struct Case {
    TextAnchor align;
    Vec2 bottom_left;  // of the text quad on the canvas (y up)
    UiLineAlign lines;  // how the backend is asked to align the lines
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, {300, 420}, UiLineAlign::Left},
      {TextAnchor::MiddleCenter, {555, 285}, UiLineAlign::Center},
      {TextAnchor::LowerRight, {810, 150}, UiLineAlign::Right},
  };
  for (const Case& c : cases) {
    t->alignment = c.align;
    const std::vector<DrawItem>& items = ui->build_draw_items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].texture, 9u);
    const Vertex& bl = items[0].vertices[0];
    EXPECT_NEAR(bl.pos.x, c.bottom_left.x, 1e-3);
    EXPECT_NEAR(bl.pos.y, 1080 - c.bottom_left.y, 1e-3);
    EXPECT_NEAR(items[0].vertices[2].pos.x - bl.pos.x, 90, 1e-3);
    EXPECT_EQ(backend.requests.back().align, c.lines);
  }
  ASSERT_FALSE(backend.requests.empty());
  EXPECT_EQ(backend.requests.back().size, 20);
  EXPECT_EQ(backend.requests.back().wrap, 0);
  t->wrap = true;
  ui->build_draw_items();
  EXPECT_EQ(backend.requests.back().wrap, 400);  // the rect's width in window pixels
}

}  // namespace

namespace {

// The UI's text anchor and the world text's line alignment are two enums with
// their own names in scene files; one scene uses both.
TEST_F(DrawTest, SceneFilesNameTheUiAnchorAndTheWorldTextAlignmentApart) {
  testing_support::write_file(temp_dir() + "/Texts.json", R"({"objects": [
    {"name": "Sign", "components": [{"type": "TextRenderer", "text": "x", "align": "right"}]},
    {"name": "Texts", "components": [{"type": "Canvas"}], "children": [
      {"name": "Label", "components": [{"type": "Text", "text": "y", "alignment": "LowerCenter"}]}]}]})");
  world().set_scene_folder(temp_dir());
  world().load_scene_now("Texts");
  GameObject* sign = world().find("Sign");
  GameObject* label = world().find_by_path("Texts/Label");
  ASSERT_TRUE(sign && label) << "the scene loads";
  EXPECT_EQ(sign->get_component<TextRenderer>()->align, eng::TextAlign::Right);
  EXPECT_EQ(label->get_component<Text>()->alignment, TextAnchor::LowerCenter);
}

}  // namespace
