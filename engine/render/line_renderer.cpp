/*
 * Turns a list of points into a strip of quads and submits it as one plain-coloured item. Each
 * draw first reduces the points to distinct world positions, then places two vertices at each
 * joint, one on either side of the line, and finally links neighbouring pairs with triangles. The
 * vertex and index buffers are members that are refilled on each draw.
 */
#include "engine/render/line_renderer.hpp"

#include <algorithm>

#include "engine/render/renderer.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/transform.hpp"

namespace eng {
namespace {

// Unit vector a quarter turn counter-clockwise from d: (2, 0) gives (0, 1).
Vec2 normal_of(Vec2 d) {
  Vec2 n = d.normalized();
  return {-n.y, n.x};
}

}  // namespace

ENG_REGISTER_COMPONENT(LineRenderer);

void LineRenderer::visit_fields(FieldVisitor& v) {
  v.field("points", points);
  v.field("width", width);
  v.field("color", color);
  v.field("world_space", world_space);
  v.field("loop", loop);
  v.field("sorting_layer", sorting_layer);
  v.field("order", order);
}

void LineRenderer::draw(Renderer& r) {
  if (width <= 0) return;
  // World positions without repeated points (a zero-length segment has no direction).
  std::vector<Vec2> p;
  p.reserve(points.size() + 1);
  const Affine& m = transform().world();
  for (const Vec3& q : points) {
    // Only the points go through the transform; width stays in world units, so scaling the object
    // does not thicken the line.
    Vec2 w = world_space ? q.xy() : m.apply(q).xy();
    if (p.empty() || (w - p.back()).sq_length() > 1e-12f) p.push_back(w);
  }
  // Fewer than three distinct points enclose nothing, so they are drawn as an open line.
  bool closed = loop && p.size() > 2;
  // A loop whose last point repeats its first would otherwise get a zero-length closing segment.
  if (closed && (p.front() - p.back()).sq_length() <= 1e-12f) p.pop_back();
  if (p.size() < 2) return;
  const size_t n = p.size();
  const float half = width / 2;
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (Vec2 q : p) {
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  }
  if (!r.in_view({x0 - width, y0 - width, x1 - x0 + 2 * width, y1 - y0 + 2 * width})) return;

  verts_.clear();
  idx_.clear();
  size_t count = closed ? n + 1 : n;  // a closed line repeats its first joint at the end
  for (size_t k = 0; k < count; ++k) {
    // For a closed square n is 4 and count 5: k = 4 wraps to point 0, giving ten vertices and four
    // quads.
    size_t i = k % n;
    bool has_prev = closed || i > 0, has_next = closed || i + 1 < n;
    Vec2 np = has_prev ? normal_of(p[i] - p[(i + n - 1) % n]) : Vec2{};
    Vec2 nn = has_next ? normal_of(p[(i + 1) % n] - p[i]) : Vec2{};
    Vec2 dir;
    float len = half;
    if (!has_prev)
      dir = nn;
    else if (!has_next)
      dir = np;
    else {
      dir = (np + nn).normalized();
      // c is the cosine of half the turn. Dividing by it keeps the segments at full width: a
      // right-angle turn has c = 0.707, so len is 1.414 * half.
      float c = dot(dir, np);
      if (c < 0.25f) {  // a turn of more than ~150 degrees: square off instead of a long spike
        dir = np;
        c = 1;
      }
      len = half / c;
    }
    verts_.push_back({p[i] + dir * len, color, {0.5f, 0.5f}});
    verts_.push_back({p[i] - dir * len, color, {0.5f, 0.5f}});
  }
  for (int k = 0; k + 1 < static_cast<int>(count); ++k) {
    // a and b are the two sides of joint k, c and d those of the next joint.
    int a = 2 * k, b = 2 * k + 1, c = 2 * k + 2, d = 2 * k + 3;
    idx_.insert(idx_.end(), {a, b, d, a, d, c});
  }
  r.submit({DrawPass::World, sorting_layer, order, transform().position().z}, 0, verts_, idx_);
}

}  // namespace eng
