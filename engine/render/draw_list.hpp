#pragma once
// One frame's draw items in flat pools, and their back-to-front order.
// Items are kept as records pointing into shared vertex and index arrays, so
// a frame of thousands of sprites allocates nothing once the pools have grown.
#include <algorithm>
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
    DrawKey draw_key;  // the same, unpacked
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

  // Writing an item in place, for producers whose indices are right by
  // construction (a skeleton): begin() starts an item, the appends grow the
  // last one and return where to write (vertex numbers are local to the item).
  void begin(const DrawKey& key, TextureId texture);
  Vertex* append_vertices(size_t count, uint32_t* first_local);
  int* append_indices(size_t count, uint32_t* first_local);
  void append_outline(const Outline& outline);
  // What the list holds, to go back to (a skeleton found off screen).
  struct Mark {
    size_t records, vertices, indices, outlines;
  };
  Mark mark() const { return {records_.size(), vertices_.size(), indices_.size(), outlines_.size()}; }
  void rollback(const Mark& m);

  // Sorts into drawing order: pass, sorting layer, order, depth far to near,
  // then submission order. Returns the records in that order.
  const std::vector<Record>& sort();

  size_t size() const { return records_.size(); }
  std::span<const Vertex> vertices() const { return vertices_.view(); }
  std::span<const int> indices() const { return indices_.view(); }
  std::span<const Outline> outlines() const { return outlines_.view(); }
  // In submission order (sort() leaves these as they are).
  const std::vector<Record>& records() const { return records_; }
  // The items again, in submission order, appended to out.
  void to_items(std::vector<DrawItem>& out) const;

  // The packed key (exposed for tests of the order).
  static uint64_t pack(const DrawKey& key);

 private:
  Record& push(const DrawKey& key, TextureId texture, size_t nverts);
  std::vector<Record> records_;
  std::vector<Record> sorted_;
  struct SortKey {
    uint64_t key;
    uint32_t at;  // index in records_ (its submission order)
  };
  std::vector<SortKey> order_;
  // A pool that keeps its elements when cleared, so that refilling it frame
  // after frame writes each element once instead of clearing it first.
  template <class T>
  class Pool {
   public:
    size_t size() const { return used_; }
    void clear() { used_ = 0; }
    void shrink_to(size_t n) { used_ = std::min(used_, n); }
    // Room for n more at the end; returns where they go.
    T* grow(size_t n) {
      if (used_ + n > items_.size()) items_.resize(used_ + n);  // new elements only
      T* at = items_.data() + used_;
      used_ += n;
      return at;
    }
    void push_back(const T& v) { *grow(1) = v; }
    std::span<const T> view() const { return {items_.data(), used_}; }

   private:
    std::vector<T> items_;
    size_t used_ = 0;
  };
  Pool<Vertex> vertices_;
  Pool<int> indices_;
  Pool<Outline> outlines_;
};

}  // namespace eng
