/*
 * Collects a frame's geometry in shared pools and orders it by a packed key. Each item is a record
 * of offsets and counts into the pools, made by push() and then filled either in one go by add()
 * and add_quad() or step by step through begin() and the appends. Only the newest item may grow,
 * which keeps each run contiguous. sort() arranges copies of the records and leaves the pools and
 * submission order untouched.
 */
#include "engine/render/draw_list.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

// Order-preserving map of a float onto unsigned integers (ascending).
uint32_t sortable(float f) {
  if (std::isnan(f) || f == 0.0f) f = 0.0f;  // NaN sorts like 0; -0 equals +0
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

int clamp_int(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

uint64_t DrawList::pack(const DrawKey& k) {
  // Bits from the top: pass (1), sorting layer (8, signed), order in layer
  // (16, signed, the editor's range), depth (32, descending: far first).
  uint64_t pass = k.pass == DrawPass::Ui ? 1 : 0;
  // The offset makes signed values ascend as unsigned ones: layer -1 becomes 127 and layer 0
  // becomes 128. Values out of range are clamped, since they would spill into the neighbouring
  // bits; layer 200 thus sorts with layer 127.
  uint64_t layer = static_cast<uint64_t>(clamp_int(k.sorting_layer, -128, 127) + 128);
  uint64_t order = static_cast<uint64_t>(clamp_int(k.order, -32768, 32767) + 32768);
  // Inverted so that a larger depth gives a smaller key and is drawn first.
  uint64_t depth = ~sortable(k.depth);
  return (pass << 56) | (layer << 48) | (order << 32) | (depth & 0xFFFFFFFFu);
}

void DrawList::clear() {
  records_.clear();
  sorted_.clear();
  vertices_.clear();
  indices_.clear();
  outlines_.clear();
}

// The offsets are the pools' present ends, so this must run before the item's geometry is written.
// The returned reference holds only until the next record is added.
DrawList::Record& DrawList::push(const DrawKey& key, TextureId texture, size_t nverts) {
  Record r;
  r.key = pack(key);
  r.draw_key = key;
  r.seq = static_cast<uint32_t>(records_.size());
  r.texture = texture;
  r.pass = key.pass;
  r.first_vertex = static_cast<uint32_t>(vertices_.size());
  r.vertex_count = static_cast<uint32_t>(nverts);
  r.first_index = static_cast<uint32_t>(indices_.size());
  r.index_count = 0;
  r.first_outline = static_cast<uint32_t>(outlines_.size());
  r.outline_count = 0;
  records_.push_back(r);
  return records_.back();
}

void DrawList::add(const DrawKey& key, TextureId texture, std::span<const Vertex> vertices,
                   std::span<const int> indices, std::span<const Outline> outlines) {
  // Fewer than three vertices make no triangle, so no record is created.
  if (vertices.size() < 3) return;
  Record& r = push(key, texture, vertices.size());
  std::copy(vertices.begin(), vertices.end(), vertices_.grow(vertices.size()));
  if (indices.empty()) {
    // Five vertices give the triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4).
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
      int* t = indices_.grow(3);
      t[0] = 0, t[1] = i, t[2] = i + 1;
    }
  } else {
    // Out-of-range indices would read another item's vertices; drop such triangles.
    int n = static_cast<int>(vertices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      int a = indices[i], b = indices[i + 1], c = indices[i + 2];
      if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
      int* t = indices_.grow(3);
      t[0] = a, t[1] = b, t[2] = c;
    }
  }
  r.index_count = static_cast<uint32_t>(indices_.size()) - r.first_index;
  // The counts differ when a triangle was dropped, when one or two indices were left over, or when
  // a fan was generated. Outline index ranges would then no longer match, so all outlines are left
  // out.
  if (outlines.empty() || r.index_count != indices.size()) return;
  const uint64_t nv = vertices.size(), ni = indices.size();
  for (const Outline& o : outlines) {
    // The sums are made in 64 bits so that a huge first value cannot wrap round and pass the
    // check. Index ranges must also start and end on whole triangles.
    if (o.vertex_count < 3 || uint64_t(o.first_vertex) + o.vertex_count > nv ||
        uint64_t(o.first_index) + o.index_count > ni || o.first_index % 3 || o.index_count % 3)
      continue;
    outlines_.push_back(o);
    ++r.outline_count;
  }
}

void DrawList::add(const DrawItem& item) {
  add({item.pass, item.sorting_layer, item.order, item.depth}, item.texture, item.vertices,
      item.indices, item.outlines);
}

void DrawList::add_quad(const DrawKey& key, TextureId texture, const Vec2 corners[4], Color color,
                        const Vec2* uvs) {
  // v is 1 at the bottom corners and 0 at the top ones, so it runs down the quad.
  static const Vec2 kFull[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  const Vec2* uv = uvs ? uvs : kFull;
  Record& r = push(key, texture, 4);
  Vertex* v = vertices_.grow(4);
  for (int i = 0; i < 4; ++i) v[i] = {corners[i], color, uv[i]};
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  std::copy(kQuad, kQuad + 6, indices_.grow(6));
  r.index_count = 6;
}

void DrawList::begin(const DrawKey& key, TextureId texture) { push(key, texture, 0); }

namespace {

// Grows an item's run at the end of a pool by n; returns where to write.
template <class Pool>
auto grow(Pool& pool, uint32_t& run, size_t n, uint32_t* first_local) {
  *first_local = run;
  run += static_cast<uint32_t>(n);
  return pool.grow(n);
}

}  // namespace

// Needs an item from begin() or an add. The pointer is good only until the vertex pool grows
// again, since growing may move it. first_local receives the item's vertex count before the call,
// to be added to indices: after 4 vertices, the next batch starts at 4.
Vertex* DrawList::append_vertices(size_t count, uint32_t* first_local) {
  return grow(vertices_, records_.back().vertex_count, count, first_local);
}

int* DrawList::append_indices(size_t count, uint32_t* first_local) {
  return grow(indices_, records_.back().index_count, count, first_local);
}

void DrawList::append_outline(const Outline& outline) {
  outlines_.push_back(outline);
  ++records_.back().outline_count;
}

// Counts inside the surviving records are not restored, so the mark has to be taken before the
// begin() of the item to be undone.
void DrawList::rollback(const Mark& m) {
  records_.resize(std::min(records_.size(), m.records));
  vertices_.shrink_to(m.vertices);
  indices_.shrink_to(m.indices);
  outlines_.shrink_to(m.outlines);
}

void DrawList::to_items(std::vector<DrawItem>& out) const {
  for (const Record& r : records_) {
    DrawItem item;
    item.pass = r.pass;
    item.texture = r.texture;
    item.sorting_layer = r.draw_key.sorting_layer;
    item.order = r.draw_key.order;
    // Taken from the unpacked key, so layers and orders come back as given, not clamped, and the
    // depth is readable.
    item.depth = r.draw_key.depth;
    auto v = vertices().begin() + r.first_vertex;
    item.vertices.assign(v, v + r.vertex_count);
    auto k = indices().begin() + r.first_index;
    item.indices.assign(k, k + r.index_count);
    auto o = outlines().begin() + r.first_outline;
    item.outlines.assign(o, o + r.outline_count);
    out.push_back(std::move(item));
  }
}

const std::vector<DrawList::Record>& DrawList::sort() {
  // The keys and submission numbers are sorted (16 bytes each instead of a
  // whole record), then the records gathered in that order.
  order_.resize(records_.size());
  for (size_t i = 0; i < records_.size(); ++i) order_[i] = {records_[i].key, static_cast<uint32_t>(i)};
  std::sort(order_.begin(), order_.end(), [](const SortKey& a, const SortKey& b) {
    // std::sort may reorder equal keys; comparing the index keeps them in submission order.
    return a.key != b.key ? a.key < b.key : a.at < b.at;
  });
  sorted_.resize(records_.size());
  for (size_t i = 0; i < order_.size(); ++i) sorted_[i] = records_[order_[i].at];
  return sorted_;
}

}  // namespace eng
