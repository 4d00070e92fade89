// A column of rows: shown children stack from the top in sibling order, hidden
// ones take no room, and a row's own offset (a shake) still shows.
#include "engine/ui/vertical_layout.hpp"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.hpp"

using namespace eng;
using ui_test::Place;

namespace {

// Rows 50, 80 and 40 high in a 300-high list, so with spacing 10 their tops should fall at 980,
// 920 and 830.
class VerticalLayoutTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Anchor and pivot are both the top-left corner, so the offset (100, -100) puts the list's
    // left edge at x 100 and its top at 1080 - 100.
    list = element("List", canvas(), {{0, 1}, {0, 1}, {0, 1}, {400, 300}, {100, -100}});
    list->add_component<VerticalLayout>()->spacing = 10;
    for (float h : {50.0f, 80.0f, 40.0f})
      rows.push_back(element("Row", list, {{0, 1}, {0, 1}, {0, 1}, {400, h}, {0, 0}}));
  }
  // Rects are y up and r.y is the bottom edge, so the top has to be computed.
  float top(GameObject* go) {
    Rect r = rect(go);
    return r.y + r.h;
  }
  GameObject* list = nullptr;
  std::vector<GameObject*> rows;
};

TEST_F(VerticalLayoutTest, RowsStackDownFromTheTopWithSpacing) {
  float t = top(list);  // 1080 - 100
  EXPECT_FLOAT_EQ(t, 980);
  EXPECT_FLOAT_EQ(top(rows[0]), t);
  EXPECT_FLOAT_EQ(top(rows[1]), t - 50 - 10);
  EXPECT_FLOAT_EQ(top(rows[2]), t - 50 - 10 - 80 - 10);
}

TEST_F(VerticalLayoutTest, AHiddenRowTakesNoRoomAndTheRestCloseUp) {
  rows[0]->set_active(false);
  EXPECT_FLOAT_EQ(top(rows[1]), top(list));
  EXPECT_FLOAT_EQ(top(rows[2]), top(list) - 80 - 10);
  rows[0]->set_active(true);
  EXPECT_FLOAT_EQ(top(rows[1]), top(list) - 60);
}

TEST_F(VerticalLayoutTest, ARowsOwnOffsetAddsToItsPlace) {
  // Row 1's place is 920, so its top shows at 923 while row 2 stays at 830.
  rows[1]->transform().set_local_position({7, 3, 0});
  Rect r = rect(rows[1]);
  EXPECT_FLOAT_EQ(r.x, 100 + 7);
  EXPECT_FLOAT_EQ(r.y + r.h, top(list) - 60 + 3);
  EXPECT_FLOAT_EQ(top(rows[2]), top(list) - 60 - 80 - 10) << "the next row keeps its place";
}

}  // namespace
