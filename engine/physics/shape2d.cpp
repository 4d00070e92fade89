/*
 * Tests circles and rotated boxes against each other, against points and against a moving circle.
 * Box tests first turn the problem into the box's own frame, where the box is axis-aligned and
 * clamping gives the nearest point. A sweep grows the shape by the moving circle's radius and
 * casts a ray at the result, after overlap() has dealt with a start that already touches. The
 * functions share no state, and directions must have unit length because ray times are used as
 * distances.
 */
#include "engine/physics/shape2d.hpp"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Slack for float rounding in the touching case (transforms round-trip
// through the hierarchy); far below any gap the game measures.
constexpr float kTouch = 1e-5f;

// A point and a direction in the frame of box s.
Vec2 to_box(const Shape2D& s, Vec2 v) { return {dot(v, s.axis_x), dot(v, s.axis_y())}; }
Vec2 from_box(const Shape2D& s, Vec2 v) { return s.axis_x * v.x + s.axis_y() * v.y; }

Vec2 clamp_to_box(const Shape2D& s, Vec2 local) {
  return {clamp(local.x, -s.half.x, s.half.x), clamp(local.y, -s.half.y, s.half.y)};
}

// Clamping the circle's centre to the box gives the nearest box point, and the squared distance to
// it is compared with the squared radius. A centre inside the box clamps to itself, so its
// distance is 0 and it overlaps.
bool circle_box(const Shape2D& c, const Shape2D& b) {
  Vec2 local = to_box(b, c.center - b.center);
  Vec2 q = clamp_to_box(b, local);
  float r = c.radius + kTouch;
  return (local - q).sq_length() <= r * r;
}

// Half the length of the box's shadow on the unit axis n. For half extents (2, 1), unrotated, and
// n = (1, 0) it is 2.
float projected_radius(const Shape2D& b, Vec2 n) {
  return std::fabs(b.half.x * dot(b.axis_x, n)) + std::fabs(b.half.y * dot(b.axis_y(), n));
}

// Separating axis test: two boxes are apart exactly when their shadows are apart along one of the
// four face normals. Unrotated boxes with half width 1 and centres 3 apart in x give 3 > 1 + 1, so
// they miss.
bool box_box(const Shape2D& a, const Shape2D& b) {
  Vec2 d = b.center - a.center;
  for (Vec2 n : {a.axis_x, a.axis_y(), b.axis_x, b.axis_y()})
    if (std::fabs(dot(d, n)) > projected_radius(a, n) + projected_radius(b, n) + kTouch)
      return false;
  return true;
}

Vec2 unit_or(Vec2 v, Vec2 fallback) {
  float l = v.length();
  return l > 1e-12f ? v / l : fallback;
}

// First time t >= 0 at which p + t d comes within radius R of the origin.
bool ray_circle(Vec2 p, Vec2 d, float R, float& t) {
  // Solves |p + t d| = R with d of unit length, so the quadratic's leading factor is 1. For p =
  // (-5, 0), d = (1, 0), R = 1: b = -5, c = 24, disc = 1 and t = 5 - 1 = 4.
  float b = dot(p, d);
  float c = dot(p, p) - R * R;
  if (c <= 0) {
    t = 0;
    return true;
  }
  if (b > 0) return false;  // moving away
  float disc = b * b - c;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  return true;
}

SweepHit start_overlap(const Shape2D& s, Vec2 origin, Vec2 dir) {
  SweepHit h;
  h.hit = true;
  h.point = closest_point(s, origin);
  // When the origin lies inside the shape the closest point is the origin itself, so no direction
  // is left and the normal falls back to facing against the cast.
  h.normal = unit_or(origin - h.point, -dir);
  return h;
}

SweepHit sweep_vs_circle(const Shape2D& s, Vec2 origin, Vec2 dir, float max_d, float r) {
  float t;
  // The moving circle shrinks to a point and the target grows by r. Radius 0.5 moving along +x
  // from (0, 0) at a circle of radius 1 in (5, 0) stops at t = 3.5, with the contact at (4, 0).
  if (!ray_circle(origin - s.center, dir, s.radius + r, t) || t > max_d) return {};
  SweepHit h;
  h.hit = true;
  h.distance = t;
  h.normal = unit_or(origin + dir * t - s.center, -dir);
  h.point = s.center + h.normal * s.radius;
  return h;
}

// Slab test against the box grown by r on each side, followed by a correction for the corners,
// which are round in the true grown shape. With half extents (1, 1), r = 0.5 and a start at (-5,
// 0) moving along +x, the x slab is entered at 3.5 and the contact is (-1, 0).
SweepHit sweep_vs_box(const Shape2D& s, Vec2 origin, Vec2 dir, float max_d, float r) {
  Vec2 o = to_box(s, origin - s.center), d = to_box(s, dir);
  float H[2] = {s.half.x + r, s.half.y + r};
  float O[2] = {o.x, o.y}, D[2] = {d.x, d.y};
  float tmin = -1e30f, tmax = 1e30f;
  int enter_axis = 0;
  float enter_sign = 0;
  for (int i = 0; i < 2; ++i) {
    // Parallel to this slab: a start outside it can never enter, and one inside is not limited by
    // it. This also avoids dividing by zero.
    if (std::fabs(D[i]) < 1e-12f) {
      if (std::fabs(O[i]) > H[i]) return {};
      continue;
    }
    float t1 = (-H[i] - O[i]) / D[i], t2 = (H[i] - O[i]) / D[i];
    float sign = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tmin) {
      tmin = t1;
      enter_axis = i;
      enter_sign = sign;
    }
    tmax = std::min(tmax, t2);
  }
  // Leaving one slab before entering the other is a miss, and a negative tmax puts the whole box
  // behind the start.
  if (tmin > tmax || tmax < 0) return {};
  float t = std::max(tmin, 0.0f);
  Vec2 p = o + d * t;
  Vec2 normal_local;
  if (r > 0 && std::fabs(p.x) > s.half.x && std::fabs(p.y) > s.half.y) {
    // Entering the rounded box at a corner: the corner circle decides.
    Vec2 corner{std::copysign(s.half.x, p.x), std::copysign(s.half.y, p.y)};
    float tc;
    // A miss here is final: the inner edges of the corner square lie within r of the corner, so a
    // ray cannot reach a flat side from it without crossing the circle.
    if (!ray_circle(o - corner, d, r, tc)) return {};
    t = tc;
    normal_local = unit_or(o + d * t - corner, -d);
  } else {
    normal_local = enter_axis == 0 ? Vec2{enter_sign, 0} : Vec2{0, enter_sign};
  }
  if (t > max_d) return {};
  SweepHit h;
  h.hit = true;
  h.distance = t;
  // Stepping back by r from the circle's centre gives the contact; the clamp removes rounding that
  // would put it off the box.
  Vec2 contact_local = clamp_to_box(s, o + d * t - normal_local * r);
  h.point = s.center + from_box(s, contact_local);
  h.normal = from_box(s, normal_local);
  return h;
}

}  // namespace

Shape2D Shape2D::circle(Vec2 center, float radius) {
  Shape2D s;
  s.kind = Kind::Circle;
  s.center = center;
  s.radius = radius;
  return s;
}

Shape2D Shape2D::box(Vec2 center, Vec2 half, float angle_radians) {
  Shape2D s;
  s.kind = Kind::Box;
  s.center = center;
  s.half = half;
  s.axis_x = {std::cos(angle_radians), std::sin(angle_radians)};
  return s;
}

// atan2 yields an angle between -pi and pi, so a box built with 270 degrees reports -90.
float Shape2D::angle() const { return std::atan2(axis_x.y, axis_x.x); }

Aabb2D bounds(const Shape2D& s) {
  if (s.kind == Shape2D::Kind::Circle) {
    Vec2 r{s.radius, s.radius};
    return {s.center - r, s.center + r};
  }
  Vec2 ay = s.axis_y();
  // A rotated box reaches as far along a world axis as both its half extents projected on it: half
  // (1, 1) turned by 45 degrees gives about 1.414 each way.
  Vec2 e{std::fabs(s.axis_x.x) * s.half.x + std::fabs(ay.x) * s.half.y,
         std::fabs(s.axis_x.y) * s.half.x + std::fabs(ay.y) * s.half.y};
  return {s.center - e, s.center + e};
}

bool overlap(const Shape2D& a, const Shape2D& b) {
  using K = Shape2D::Kind;
  if (a.kind == K::Circle && b.kind == K::Circle) {
    float r = a.radius + b.radius + kTouch;
    return (a.center - b.center).sq_length() <= r * r;
  }
  if (a.kind == K::Circle) return circle_box(a, b);
  if (b.kind == K::Circle) return circle_box(b, a);
  return box_box(a, b);
}

bool contains(const Shape2D& s, Vec2 p) {
  if (s.kind == Shape2D::Kind::Circle) {
    float r = s.radius + kTouch;
    return (p - s.center).sq_length() <= r * r;
  }
  Vec2 l = to_box(s, p - s.center);
  return std::fabs(l.x) <= s.half.x + kTouch && std::fabs(l.y) <= s.half.y + kTouch;
}

Vec2 closest_point(const Shape2D& s, Vec2 p) {
  if (contains(s, p)) return p;
  if (s.kind == Shape2D::Kind::Circle) return s.center + unit_or(p - s.center, {1, 0}) * s.radius;
  return s.center + from_box(s, clamp_to_box(s, to_box(s, p - s.center)));
}

SweepHit sweep_circle(const Shape2D& s, Vec2 origin, Vec2 dir, float max_distance, float r) {
  // Has to run before the length check, so that a cast of zero length still reports a shape it
  // starts on.
  if (overlap(s, Shape2D::circle(origin, r))) return start_overlap(s, origin, dir);
  if (max_distance <= 0) return {};
  return s.kind == Shape2D::Kind::Circle ? sweep_vs_circle(s, origin, dir, max_distance, r)
                                         : sweep_vs_box(s, origin, dir, max_distance, r);
}

}  // namespace eng
