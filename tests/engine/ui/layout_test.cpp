// Rects from anchors, pivots, sizes and positions on the reference screen and
// on a wide phone screen, nesting with scale, and the window mapping.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.hpp"

using namespace eng;
using ui_test::Place;

namespace {

void expect_rect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.w, want.w, 1e-3) << what;
  EXPECT_NEAR(got.h, want.h, 1e-3) << what;
}

struct LayoutCase {
  const char* name;
  Place place;
  Rect at_1920;  // on a 1920x1080 window (canvas 1920x1080)
  Rect at_2400;  // on a 2400x1080 window (canvas 2400x1080: the height is matched)
};

const LayoutCase kCases[] = {
    {"bottom left corner",
     {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}},
     {10, 20, 200, 100},
     {10, 20, 200, 100}},
    {"top right corner, pivot top right",
     {{1, 1}, {1, 1}, {1, 1}, {300, 80}, {-20, -30}},
     {1600, 970, 300, 80},
     {2080, 970, 300, 80}},
    {"centre",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}},
     {760, 440, 400, 200},
     {1000, 440, 400, 200}},
    {"bottom bar stretched with margins",
     {{0, 0}, {1, 0}, {0.5f, 0}, {-100, 120}, {0, 40}},
     {50, 40, 1820, 120},
     {50, 40, 2300, 120}},
    {"full stretch",
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
     {0, 0, 1920, 1080},
     {0, 0, 2400, 1080}},
    {"middle half, pivot top left",
     {{0.25f, 0.5f}, {0.75f, 0.5f}, {0, 1}, {0, 60}, {5, 0}},
     {485, 480, 960, 60},
     {605, 480, 1200, 60}},
};

class LayoutTest : public ui_test::UiTest {};

TEST_F(LayoutTest, AnchorsAndPivotsOnReferenceAndWideScreens) {
  GameObject* c = canvas();
  std::vector<GameObject*> made;
  for (const LayoutCase& lc : kCases) made.push_back(element(lc.name, c, lc.place));
  for (size_t i = 0; i < made.size(); ++i)
    expect_rect(rect(made[i]), kCases[i].at_1920, std::string("1920x1080: ") + kCases[i].name);
  ui->set_screen_size({2400, 1080});
  EXPECT_NEAR(ui->scale(), 1.0f, 1e-6);
  for (size_t i = 0; i < made.size(); ++i)
    expect_rect(rect(made[i]), kCases[i].at_2400, std::string("2400x1080: ") + kCases[i].name);
}

TEST_F(LayoutTest, ChildrenFollowTheirParentsRectAndScale) {
  GameObject* c = canvas();
  GameObject* panel = element("Panel", c, {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {100, 100}});
  GameObject* corner = element("Corner", panel, {{1, 1}, {1, 1}, {1, 1}, {50, 50}, {0, 0}});
  GameObject* inset = element("Inset", panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}});
  GameObject* plain = world().create("Plain", &panel->transform());  // no RectTransform: fills it
  expect_rect(rect(corner), {250, 150, 50, 50}, "corner");
  expect_rect(rect(inset), {110, 110, 180, 80}, "inset");
  expect_rect(rect(plain), {100, 100, 200, 100}, "plain");
  // Scaling the panel about its pivot (its bottom left) scales its subtree.
  panel->transform().set_local_scale({2, 2, 1});
  expect_rect(rect(panel), {100, 100, 400, 200}, "scaled panel");
  expect_rect(rect(corner), {400, 200, 100, 100}, "corner of scaled panel");
  // Moving the transform moves the element (shakes and move tweens act here).
  panel->transform().set_local_position({150, 100, 0});
  expect_rect(rect(panel), {150, 100, 400, 200}, "moved panel");
  // Hidden subtrees are not laid out.
  panel->set_active(false);
  EXPECT_FALSE(ui->rect_of(*corner).has_value());
}

TEST_F(LayoutTest, WindowPixelsMapToCanvasUnitsWithYUp) {
  struct Case {
    Vec2 window;
    Vec2 canvas;     // expected canvas size
    Vec2 pixel;      // a window pixel (y down)
    Vec2 at_canvas;  // where it lands (y up)
  };
  const Case cases[] = {
      {{1920, 1080}, {1920, 1080}, {0, 0}, {0, 1080}},
      {{1280, 720}, {1920, 1080}, {640, 720}, {960, 0}},
      {{2400, 1080}, {2400, 1080}, {2400, 540}, {2400, 540}},
      {{1024, 768}, {1920, 1440}, {512, 384}, {960, 720}},  // narrower than 16:9: width matched
  };
  for (const Case& c : cases) {
    ui->set_screen_size(c.window);
    EXPECT_NEAR(ui->canvas_size().x, c.canvas.x, 1e-2) << c.window.x;
    EXPECT_NEAR(ui->canvas_size().y, c.canvas.y, 1e-2) << c.window.x;
    Vec2 p = ui->to_canvas(c.pixel);
    EXPECT_NEAR(p.x, c.at_canvas.x, 1e-2) << c.window.x;
    EXPECT_NEAR(p.y, c.at_canvas.y, 1e-2) << c.window.x;
    Vec2 back = ui->to_window(p);
    EXPECT_NEAR(back.x, c.pixel.x, 1e-2);
    EXPECT_NEAR(back.y, c.pixel.y, 1e-2);
  }
}

TEST_F(LayoutTest, LaterCanvasesAndSiblingsComeLaterInDrawOrder) {
  GameObject* top = canvas("Top", 5);
  GameObject* bottom = canvas("Bottom", 0);
  GameObject* a = element("A", bottom, {});
  GameObject* b = element("B", bottom, {});
  GameObject* t = element("T", top, {});
  const UiLayout& l = ui->layout();
  auto index = [&](GameObject* go) { return l.find(go); };
  EXPECT_LT(index(bottom), index(a));
  EXPECT_LT(index(a), index(b));
  EXPECT_LT(index(b), index(top));  // sort order 5 draws after 0, though made first
  EXPECT_LT(index(top), index(t));
}

}  // namespace
