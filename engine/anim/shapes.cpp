#include "engine/anim/shapes.hpp"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// A fan from a centre vertex (index 0) over a closed outline.
ShapeMesh fan(std::vector<Vec2> outline) {
  ShapeMesh m;
  m.positions.reserve(outline.size() + 1);
  m.positions.push_back({0, 0});
  m.outline_first = 1;
  m.positions.insert(m.positions.end(), outline.begin(), outline.end());
  int n = static_cast<int>(outline.size());
  m.indices.reserve(static_cast<size_t>(n) * 3);
  for (int i = 0; i < n; ++i) {
    m.indices.push_back(0);
    m.indices.push_back(1 + i);
    m.indices.push_back(1 + (i + 1) % n);
  }
  return m;
}

float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Counter-clockwise triangle; points on an edge count as inside, so an ear
  // never swallows a vertex that touches it.
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

bool segments_cross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  float d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

}  // namespace

ShapeMesh rounded_rect_mesh(float width, float height, float radius, int segments) {
  float hw = std::fabs(width) * 0.5f, hh = std::fabs(height) * 0.5f;
  float r = clamp(radius, 0.0f, std::min(hw, hh));
  segments = std::clamp(segments, 1, kMaxShapeSegments);
  std::vector<Vec2> outline;
  if (r <= 0) {
    outline = {{hw, -hh}, {hw, hh}, {-hw, hh}, {-hw, -hh}};
    return fan(std::move(outline));
  }
  // Corner centres counter-clockwise from bottom right, each arc a quarter turn.
  const Vec2 centres[4] = {{hw - r, -hh + r}, {hw - r, hh - r}, {-hw + r, hh - r}, {-hw + r, -hh + r}};
  for (int c = 0; c < 4; ++c) {
    float start = -90.0f + 90.0f * static_cast<float>(c);
    for (int i = 0; i <= segments; ++i) {
      float a = (start + 90.0f * static_cast<float>(i) / static_cast<float>(segments)) * kDeg2Rad;
      Vec2 p = centres[c] + Vec2{std::cos(a) * r, std::sin(a) * r};
      // Corners meet where the radius is half a side: skip the doubled point.
      if (outline.empty() || (p - outline.back()).sq_length() > 1e-12f) outline.push_back(p);
    }
  }
  if ((outline.back() - outline.front()).sq_length() <= 1e-12f) outline.pop_back();
  return fan(std::move(outline));
}

ShapeMesh ellipse_mesh(float width, float height, int segments) {
  segments = std::clamp(segments, 3, kMaxShapeSegments);
  float rx = std::fabs(width) * 0.5f, ry = std::fabs(height) * 0.5f;
  std::vector<Vec2> outline;
  outline.reserve(static_cast<size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    outline.push_back({std::cos(a) * rx, std::sin(a) * ry});
  }
  return fan(std::move(outline));
}

bool polygon_mesh(const std::vector<Vec2>& outline, ShapeMesh& out) {
  if (outline.size() < 3 || outline.size() > kMaxPolygonPoints) return false;
  int n = static_cast<int>(outline.size());
  // Reject crossing outlines: ear clipping would quietly draw nonsense.
  for (int i = 0; i < n; ++i)
    for (int j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (segments_cross(outline[i], outline[(i + 1) % n], outline[j], outline[(j + 1) % n]))
        return false;
    }
  float area = 0;
  for (int i = 0; i < n; ++i) {
    Vec2 a = outline[i], b = outline[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  if (std::fabs(area) < 1e-12f) return false;
  // Work on a counter-clockwise index ring.
  std::vector<int> ring(n);
  for (int i = 0; i < n; ++i) ring[i] = area > 0 ? i : n - 1 - i;
  out.positions = outline;
  out.outline_first = 0;
  out.indices.clear();
  out.indices.reserve(static_cast<size_t>(n - 2) * 3);
  int guard = n * n;  // every pass removes an ear; a stuck ring means bad input
  while (ring.size() > 3 && guard-- > 0) {
    int m = static_cast<int>(ring.size());
    bool clipped = false;
    for (int i = 0; i < m; ++i) {
      int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
      Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
      if (cross(a, b, c) <= 0) continue;  // reflex or flat: not an ear
      bool empty = true;
      for (int k = 0; k < m && empty; ++k) {
        int ip = ring[k];
        if (ip == ia || ip == ib || ip == ic) continue;
        empty = !inside_triangle(outline[ip], a, b, c);
      }
      if (!empty) continue;
      out.indices.insert(out.indices.end(), {ia, ib, ic});
      ring.erase(ring.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) {
      // Only flat corners left to cut: drop one, it covers no area.
      for (int i = 0; i < m && !clipped; ++i) {
        Vec2 a = outline[ring[(i + m - 1) % m]], b = outline[ring[i]], c = outline[ring[(i + 1) % m]];
        if (std::fabs(cross(a, b, c)) < 1e-12f) {
          ring.erase(ring.begin() + i);
          clipped = true;
        }
      }
    }
    if (!clipped) return false;
  }
  if (ring.size() != 3) return false;
  if (cross(outline[ring[0]], outline[ring[1]], outline[ring[2]]) > 0)
    out.indices.insert(out.indices.end(), {ring[0], ring[1], ring[2]});
  return !out.indices.empty();
}

}  // namespace eng
