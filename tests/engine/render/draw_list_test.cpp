// The draw list's order and geometry, and the atlas packer, without SDL.
#include "engine/render/draw_list.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/render/shelf_packer.hpp"

using namespace eng;

namespace {

std::vector<int> drawing_order(DrawList& list) {
  std::vector<int> out;
  for (auto& r : list.sort()) out.push_back(static_cast<int>(r.texture));  // texture = item tag
  return out;
}

void add(DrawList& list, int tag, DrawKey key) {
  const Vec2 q[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  list.add_quad(key, static_cast<TextureId>(tag), q, {});
}

}  // namespace

TEST(DrawOrder, PassLayerOrderDepthThenSubmission) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<DrawKey> keys;  // submitted in this order, tagged 1, 2, ...
    std::vector<int> want;
  } cases[] = {
      {"far depth first",
       {{DrawPass::World, 0, 0, -1}, {DrawPass::World, 0, 0, 3}, {DrawPass::World, 0, 0, 0.5f}},
       {2, 3, 1}},
      {"negative depths", {{DrawPass::World, 0, 0, -0.5f}, {DrawPass::World, 0, 0, -7}}, {1, 2}},
      {"equal keys keep submission order", {{}, {}, {}, {}}, {1, 2, 3, 4}},
      {"-0 and +0 are equal",
       {{DrawPass::World, 0, 0, 0.0f}, {DrawPass::World, 0, 0, -0.0f}},
       {1, 2}},
      {"NaN depth sorts as 0",
       {{DrawPass::World, 0, 0, nan}, {DrawPass::World, 0, 0, 1}, {DrawPass::World, 0, 0, -1}},
       {2, 1, 3}},
      {"order beats depth", {{DrawPass::World, 0, 1, 100}, {DrawPass::World, 0, 0, -100}}, {2, 1}},
      {"layer beats order",
       {{DrawPass::World, 1, -30000, 0}, {DrawPass::World, 0, 30000, 0}},
       {2, 1}},
      {"UI after the world, whatever its layer",
       {{DrawPass::Ui, -100, -100, 100}, {DrawPass::World, 100, 100, -100}},
       {2, 1}},
      {"orders past the editor's range clamp",
       {{DrawPass::World, 0, 1 << 20, 0}, {DrawPass::World, 0, 32767, 0}},
       {1, 2}},
      {"tiny depth differences count",
       {{DrawPass::World, 0, 0, 1.0000001f}, {DrawPass::World, 0, 0, 1.0000002f}},
       {2, 1}},
  };
  for (const Case& c : cases) {
    DrawList list;
    for (size_t i = 0; i < c.keys.size(); ++i) add(list, static_cast<int>(i) + 1, c.keys[i]);
    EXPECT_EQ(drawing_order(list), c.want) << c.what;
  }
}

TEST(DrawOrder, GeometryOfItems) {
  DrawList list;
  // A pentagon without indices becomes a fan of three triangles.
  std::vector<Vertex> pent(5);
  list.add({}, 0, pent);
  // Indices that point outside the item are dropped, with their triangle.
  std::vector<Vertex> tri(3);
  std::vector<int> bad = {0, 1, 2, 0, 1, 3, 2, 1, -1};
  list.add({}, 0, tri, bad);
  list.add({}, 0, std::vector<Vertex>(2));  // fewer than three vertices: nothing
  ASSERT_EQ(list.size(), 2u);
  auto& recs = list.sort();
  EXPECT_EQ(recs[0].index_count, 9u);
  EXPECT_EQ(recs[1].index_count, 3u);
  EXPECT_EQ(recs[1].first_vertex, 5u);
  std::vector<int> fan(list.indices().begin(), list.indices().begin() + 9);
  EXPECT_EQ(fan, (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
  list.clear();
  EXPECT_EQ(list.size(), 0u);
  EXPECT_TRUE(list.vertices().empty());
}

// Outlines describe index ranges of their item: one that reaches outside it,
// is not whole triangles, or belongs to an item that lost triangles to bad
// indices would make a software target fill the wrong area, so it is dropped.
TEST(DrawOrder, OutlinesAreKeptOnlyWhereTheyFitTheirItem) {
  const std::vector<Vertex> hexagon(7);  // a centre and six around it
  std::vector<int> fan;
  for (int k = 0; k < 6; ++k) fan.insert(fan.end(), {0, 1 + k, 1 + (k + 1) % 6});
  struct Case {
    const char* what;
    std::vector<int> indices;
    Outline outline;
    bool kept;
  } cases[] = {
      {"the ring round the fan", fan, {1, 6, 0, 18}, true},
      {"past the vertices", fan, {1, 7, 0, 18}, false},
      {"past the indices", fan, {1, 6, 3, 18}, false},
      {"not whole triangles", fan, {1, 6, 0, 17}, false},
      {"two points", fan, {1, 2, 0, 18}, false},
      {"an item that lost a triangle", [&] { auto i = fan; i[4] = 9; return i; }(), {1, 6, 0, 18}, false},
  };
  for (const Case& c : cases) {
    DrawList list;
    list.add({}, 0, hexagon, c.indices, std::span<const Outline>(&c.outline, 1));
    ASSERT_EQ(list.size(), 1u) << c.what;
    EXPECT_EQ(list.records()[0].outline_count, c.kept ? 1u : 0u) << c.what;
  }
}

// Items written in place: the appends grow the last item, its vertex numbers
// are its own, and a rollback leaves the list as it was.
TEST(DrawOrder, ItemsWrittenInPlaceAndRolledBack) {
  DrawList list;
  add(list, 1, {});
  const DrawList::Mark before = list.mark();
  list.begin({DrawPass::World, 0, 0, 0}, 2);
  uint32_t first = 99;
  list.append_vertices(3, &first);
  EXPECT_EQ(first, 0u);
  list.append_vertices(4, &first);
  EXPECT_EQ(first, 3u) << "numbered within the item";
  int* idx = list.append_indices(6, &first);
  for (int k = 0; k < 6; ++k) idx[k] = k;
  list.append_outline({3, 4, 0, 6});
  ASSERT_EQ(list.size(), 2u);
  const DrawList::Record& r = list.records()[1];
  EXPECT_EQ(r.first_vertex, 4u);
  EXPECT_EQ(r.vertex_count, 7u);
  EXPECT_EQ(r.index_count, 6u);
  EXPECT_EQ(r.outline_count, 1u);
  list.rollback(before);
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(list.vertices().size(), 4u);
  EXPECT_EQ(list.indices().size(), 6u);
  EXPECT_TRUE(list.outlines().empty());
  EXPECT_EQ(drawing_order(list), (std::vector<int>{1}));
}

TEST(AtlasPacking, RectanglesNeverOverlapAndStayOnThePage) {
  ShelfPacker packer(256, 256);
  Random rng(7);
  struct Placed {
    int x, y, w, h;
  };
  std::vector<Placed> placed;
  int refused = 0;
  for (int i = 0; i < 400; ++i) {
    int w = rng.range(1, 60), h = rng.range(1, 60);
    auto spot = packer.place(w, h);
    if (!spot) {
      ++refused;
      continue;
    }
    placed.push_back({spot->x, spot->y, w, h});
  }
  EXPECT_GT(placed.size(), 20u);
  EXPECT_GT(refused, 0) << "the page fills up";
  long area = 0;
  for (size_t i = 0; i < placed.size(); ++i) {
    const Placed& a = placed[i];
    area += static_cast<long>(a.w) * a.h;
    EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= 256 && a.y + a.h <= 256);
    for (size_t j = i + 1; j < placed.size(); ++j) {
      const Placed& b = placed[j];
      bool overlap = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
      EXPECT_FALSE(overlap) << i << " and " << j;
    }
  }
  EXPECT_GT(area, 256 * 256 / 3) << "a sensible fill before refusing";
  EXPECT_FALSE(packer.place(257, 1).has_value());
  EXPECT_FALSE(packer.place(0, 5).has_value());
}
