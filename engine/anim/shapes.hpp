#pragma once
// Vector shapes as triangles, for placeholder characters drawn without
// textures. Shapes are centred on the origin; outlines run counter-clockwise.
#include <cstddef>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

struct ShapeMesh {
  std::vector<Vec2> positions;
  std::vector<int> indices;  // triangles
  // positions[outline_first..] run round the shape's edge in order, and the
  // triangles cover exactly what that outline encloses.
  size_t outline_first = 0;
};

// A rectangle with quarter-circle corners of the given radius (clamped to half
// the shorter side; 0 gives sharp corners), `segments` steps per corner.
// Beyond these a shape is a mistake in the data, not a finer shape (and the
// polygon check is quadratic in its points).
inline constexpr int kMaxShapeSegments = 256;
inline constexpr size_t kMaxPolygonPoints = 256;

ShapeMesh rounded_rect_mesh(float width, float height, float radius, int segments);
// An ellipse through `segments` outline points.
ShapeMesh ellipse_mesh(float width, float height, int segments);
// A simple polygon (convex or not, either winding; no self-crossings) by ear
// clipping. False when the outline is degenerate or crosses itself.
bool polygon_mesh(const std::vector<Vec2>& outline, ShapeMesh& out);

}  // namespace eng
