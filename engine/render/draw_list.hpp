#pragma once
// One frame's draw items in flat pools, and their back-to-front order.
// Items are kept as records pointing into shared vertex and index arrays, so
// a frame of thousands of sprites allocates nothing once the pools have grown.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/draw_item.hpp"

namespace eng {

// Where an item goes in the order; everything of DrawItem except the geometry.
struct DrawKey {
  DrawPass pass = DrawPass::World;
  int sorting_layer = 0;
  int order = 0;
  float depth = 0;  // larger is farther back, drawn first
};

class DrawList {
 public:
  struct Record {
    uint64_t key;  // pass, layer, order and depth packed so one compare orders them
    uint32_t seq;  // submission order: the last tie-breaker
    TextureId texture;
    DrawPass pass;
    uint32_t first_vertex, vertex_count;
    uint32_t first_index, index_count;  // indices are local to the item's vertices
    uint32_t first_outline, outline_count;  // outlines(): local to the item too
  };

  void clear();
  // Empty indices mean a fan over the vertices.
  // Outlines are kept only when they lie inside the item and every triangle
  // was kept (they describe index ranges).
  void add(const DrawKey& key, TextureId texture, std::span<const Vertex> vertices,
           std::span<const int> indices = {}, std::span<const Outline> outlines = {});
  void add(const DrawItem& item);
  // A quad from four corners in order (bottom-left, bottom-right, top-right,
  // top-left) with one colour and the texture's full 0..1 range, or uvs.
  void add_quad(const DrawKey& key, TextureId texture, const Vec2 corners[4], Color color,
                const Vec2* uvs = nullptr);

  // Sorts into drawing order: pass, sorting layer, order, depth far to near,
  // then submission order. Returns the records in that order.
  const std::vector<Record>& sort();

  size_t size() const { return records_.size(); }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::vector<Outline>& outlines() const { return outlines_; }

  // The packed key (exposed for tests of the order).
  static uint64_t pack(const DrawKey& key);

 private:
  Record& push(const DrawKey& key, TextureId texture, size_t nverts);
  std::vector<Record> records_;
  std::vector<Record> sorted_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Outline> outlines_;
};

}  // namespace eng
