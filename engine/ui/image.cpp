/*
 * Builds the triangles of an image: whole, cropped to a bar or cut to a radial sweep. Image::build
 * works out the tinted colour, build_image_mesh fills the shared scratch buffers, and the draw
 * context copies them before another graphic reuses them. Bars shrink the rectangle and its uv
 * together, so the texture is cut off and not squeezed.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_backend.hpp"
#include "engine/ui/ui_layout.hpp"

namespace eng {

namespace {

// A point of r given in the unit square [-1, 1]^2 around its centre.
Vertex square_point(const Rect& r, Vec2 n, Color c) {
  // The top left corner, n = (-1, 1), gives uv (0, 0): v runs down while canvas y runs up.
  Vec2 uv{(n.x + 1) * 0.5f, 1 - (n.y + 1) * 0.5f};
  return {{r.x + r.w * (n.x + 1) * 0.5f, r.y + r.h * (n.y + 1) * 0.5f}, c, uv};
}

// Where a ray from the centre at angle a (degrees, counter-clockwise from +x)
// leaves the unit square.
Vec2 square_edge(float a) {
  float c = std::cos(a * kDeg2Rad), s = std::sin(a * kDeg2Rad);
  // Dividing by the larger component pushes the point out to the border: 45 degrees gives (1, 1).
  // Sine and cosine are never both zero, so neither is m.
  float m = std::max(std::fabs(c), std::fabs(s));
  return {c / m, s / m};
}

void add_quad(const Rect& r, Rect uv, Color c, std::vector<Vertex>& v, std::vector<int>& idx) {
  // Corners counter-clockwise from the bottom left; uv.y is the top edge's v.
  v.push_back({{r.x, r.y}, c, {uv.x, uv.y + uv.h}});
  v.push_back({{r.x + r.w, r.y}, c, {uv.x + uv.w, uv.y + uv.h}});
  v.push_back({{r.x + r.w, r.y + r.h}, c, {uv.x + uv.w, uv.y}});
  v.push_back({{r.x, r.y + r.h}, c, {uv.x, uv.y}});
  idx.insert(idx.end(), {0, 1, 2, 0, 2, 3});
}

void add_radial(const Rect& r, float amount, int origin, bool clockwise, Color c,
                std::vector<Vertex>& v, std::vector<int>& idx) {
  static constexpr float kStart[4] = {270, 0, 90, 180};  // bottom, right, top, left
  float start = kStart[std::clamp(origin, 0, 3)];
  float dir = clockwise ? -1.0f : 1.0f;
  float sweep = 360 * amount;
  // The corners the sweep passes, by how far into the sweep they lie.
  float corners[4];
  int n = 0;
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    float along = wrap_degrees((corner - start) * dir);
    // From the bottom, clockwise, with amount 0.5, the sweep is 180: corners 225 and 135 lie 45
    // and 135 into it and are kept. A corner exactly at the end is skipped because the closing
    // vertex lands there.
    if (!(along > 0 && along < sweep)) continue;
    int at = n++;
    // Insertion sort: the fan needs its corners in sweep order, which differs from the loop's
    // order.
    for (; at > 0 && corners[at - 1] > along; --at) corners[at] = corners[at - 1];
    corners[at] = along;
  }
  v.push_back(square_point(r, {0, 0}, c));
  v.push_back(square_point(r, square_edge(start), c));
  for (int i = 0; i < n; ++i)
    v.push_back(square_point(r, square_edge(start + dir * corners[i]), c));
  v.push_back(square_point(r, square_edge(start + dir * sweep), c));
  // Indices assume v was empty on entry, with the centre at 0. Two corners make 5 vertices and 3
  // triangles.
  for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
}

}  // namespace

void build_image_mesh(const Rect& r, const ImageFill& fill, Color color,
                      std::vector<Vertex>& vertices, std::vector<int>& indices) {
  vertices.clear();
  indices.clear();
  if (r.w <= 0 || r.h <= 0) return;
  float f = fill.method == FillMethod::None ? 1.0f : clamp01(fill.amount);
  if (f <= 0) return;
  Rect part = r;
  Rect uv{0, 0, 1, 1};
  switch (fill.method) {
    case FillMethod::None:
      break;
    case FillMethod::Horizontal:
      part.w = r.w * f;
      uv.w = f;
      if (fill.origin == 1) {
        // With x 100, width 200 and f 0.25, the bar is 50 wide at x 250 and uv starts at 0.75.
        part.x = r.x + r.w - part.w;
        uv.x = 1 - f;
      }
      break;
    case FillMethod::Vertical:
      part.h = r.h * f;
      uv.h = f;
      if (fill.origin == 1)
        part.y = r.y + r.h - part.h;  // from the top: uv from v = 0
      else
        uv.y = 1 - f;  // from the bottom
      break;
    case FillMethod::Radial360:
      // A full sweep covers the whole rectangle, so the plain quad below serves.
      if (f < 1) return add_radial(r, f, fill.origin, fill.clockwise, color, vertices, indices);
      break;
  }
  add_quad(part, uv, color, vertices, indices);
}

void Image::visit_fields(FieldVisitor& v) {
  visit_graphic_fields(v);
  v.field("sprite", sprite);
  v.field("fill_method", fill_method);
  v.field("fill_amount", fill_amount);
  v.field("fill_origin", fill_origin);
  v.field("fill_clockwise", fill_clockwise);
}

void Image::build(UiDrawContext& ctx, const UiNode& node) {
  Color c = draw_color(node.alpha);
  if (c.a <= 0) return;
  auto& verts = scratch_vertices();
  auto& idx = scratch_indices();
  build_image_mesh(node.rect, {fill_method, fill_amount, fill_origin, fill_clockwise}, c, verts,
                   idx);
  // Stays 0 when there is no sprite or no backend.
  TextureId tex = 0;
  if (!sprite.empty() && ctx.backend()) tex = ctx.backend()->texture(sprite);
  ctx.add(tex, verts, idx);
}

}  // namespace eng
