#pragma once
// World-space collision shapes and the exact tests that queries and the
// trigger pass run on Box2D's broadphase candidates. Touching counts as
// overlapping. No skin: a box is exactly its size (Box2D's polygons carry a
// 0.01 margin that would report a box 0.01 beside a circle as touching it).
#include <cstdint>

#include "engine/core/math.hpp"

namespace eng {

struct Shape2D {
  enum class Kind : uint8_t { Circle, Box };
  Kind kind = Kind::Circle;
  Vec2 center;
  float radius = 0;   // circles
  Vec2 half;          // boxes: half extents along the box's own axes
  Vec2 axis_x{1, 0};  // boxes: unit x axis; the y axis is its left turn

  static Shape2D circle(Vec2 center, float radius);
  static Shape2D box(Vec2 center, Vec2 half, float angle_radians);
  Vec2 axis_y() const { return {-axis_x.y, axis_x.x}; }
  float angle() const;  // radians, of a box's x axis
};

struct Aabb2D {
  Vec2 lo, hi;
};

Aabb2D bounds(const Shape2D& s);
bool overlap(const Shape2D& a, const Shape2D& b);
bool contains(const Shape2D& s, Vec2 p);
// The point of the shape nearest to p; p itself when it lies inside.
Vec2 closest_point(const Shape2D& s, Vec2 p);

struct SweepHit {
  bool hit = false;
  float distance = 0;  // along the unit direction; 0 when the start overlaps
  Vec2 point;          // the contact point on the shape
  Vec2 normal;         // away from the shape, towards the swept circle
};
// Moves a circle of radius r (0 for a ray) from origin along the unit
// direction dir by at most max_distance and reports the first contact with s.
// A start that already overlaps hits at distance 0.
SweepHit sweep_circle(const Shape2D& s, Vec2 origin, Vec2 dir, float max_distance, float r);

}  // namespace eng
