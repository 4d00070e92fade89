/*
 * Implements the engine's rotation, blending and smoothing arithmetic. The functions keep no
 * state; smooth_damp carries its velocity through the caller's variable. Quaternion and matrix
 * products both apply their right-hand factor first, so the two can be composed the same way.
 * Angles are degrees at the interface and radians inside.
 */
#include "engine/core/math.hpp"

#include <algorithm>

namespace eng {

float wrap_degrees(float d) {
  d = std::fmod(d, 360.0f);
  // fmod keeps the sign of its input: -90 stays -90 here and becomes 270.
  if (d < 0) d += 360.0f;
  // A tiny negative such as -1e-6 plus 360 rounds to exactly 360 in float, which must read as 0.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

Color Color::lerp(const Color& a, const Color& b, float t) {
  t = clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Quat Quat::euler(float ex, float ey, float ez) {
  // Same convention as the editor the content was authored for: z first, then x, then y.
  auto axis = [](float deg, float ax, float ay, float az) {
    // Half the angle, because rotate() applies the quaternion on both sides of the vector: a 90
    // degree turn stores sine and cosine of 45.
    float h = deg * kDeg2Rad * 0.5f, s = std::sin(h);
    return Quat{ax * s, ay * s, az * s, std::cos(h)};
  };
  return axis(ey, 0, 1, 0) * axis(ex, 1, 0, 0) * axis(ez, 0, 0, 1);
}

// Hamilton product, not commutative: (a * b).rotate(v) equals a.rotate(b.rotate(v)).
Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Needs a unit quaternion. With t as twice the cross product of (x, y, z) and v, the result is v +
// w * t + (x, y, z) cross t. For 90 degrees about z, v = (1, 0, 0) gives t = (0, 1.414, 0) and the
// result (0, 1, 0).
Vec3 Quat::rotate(Vec3 v) const {
  // v' = q v q^-1, expanded.
  float tx = 2 * (y * v.z - z * v.y), ty = 2 * (z * v.x - x * v.z), tz = 2 * (x * v.y - y * v.x);
  return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz),
          v.z + w * tz + (x * ty - y * tx)};
}

Vec3 Quat::euler_angles() const {
  // Inverse of euler() (z, x, y order). Pitch about x is the middle rotation.
  float sinx = 2 * (w * x - y * z);
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  sinx = clamp(sinx, -1.0f, 1.0f);
  float ex, ey, ez;
  // Near a pitch of 90 degrees the y and z turns share an axis and cannot be told apart, so the
  // whole turn goes into y: euler(90, 30, 10) reads back as (90, 20, 0). The threshold takes in
  // pitches within about a quarter of a degree of the pole.
  if (std::fabs(sinx) > 0.99999f) {
    ex = std::copysign(90.0f, sinx);
    ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z)) * kRad2Deg;
    ez = 0;
  } else {
    ex = std::asin(sinx) * kRad2Deg;
    ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y)) * kRad2Deg;
    ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)) * kRad2Deg;
  }
  // Snap values within a hair of a whole degree so 180 never reads 179.99998.
  auto snap = [](float d) {
    float r = std::round(d);
    return std::fabs(d - r) < 1e-3f ? r : d;
  };
  // Wrapping means a pitch of -30 reads as 330.
  return {wrap_degrees(snap(ex)), wrap_degrees(snap(ey)), wrap_degrees(snap(ez))};
}

float smooth_damp(float current, float target, float& velocity, float smooth_time,
                  float max_speed, float dt) {
  smooth_time = std::max(0.0001f, smooth_time);
  float omega = 2.0f / smooth_time;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original_to = target;
  float max_change = max_speed * smooth_time;
  // The speed limit works by shortening the distance the spring sees. With max_speed 10 and
  // smooth_time 0.5, going from 0 to 20 limits change to -5, so this step aims at 5.
  change = clamp(change, -max_change, max_change);
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step has passed the real target, from either side; the result then lands on it
  // exactly. original_to is needed because target may have been moved nearer above.
  if ((original_to - current > 0.0f) == (out > original_to)) {
    out = original_to;
    velocity = (out - original_to) / dt;
  }
  return out;
}

Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float max_speed,
                 float dt) {
  smooth_time = std::max(0.0001f, smooth_time);
  float omega = 2.0f / smooth_time;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec3 change = current - target;
  Vec3 original_to = target;
  float max_change = max_speed * smooth_time;
  float sq = change.sq_length();
  // Limits the length rather than each axis, so the direction of travel is kept. A zero change
  // never gets here, which avoids dividing by zero.
  if (sq > max_change * max_change) change = change / std::sqrt(sq) * max_change;
  target = current - change;
  Vec3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * e;
  Vec3 out = target + (change + temp) * e;
  // Overshoot guard: never pass the target.
  if (dot(original_to - current, out - original_to) > 0) {
    out = original_to;
    velocity = (out - original_to) / dt;
  }
  return out;
}

}  // namespace eng

namespace eng {

// Rotation times a diagonal scale: each column j is multiplied by the scale of axis j, so a vector
// is scaled along its own axes first and then rotated. A negative scale mirrors.
Mat3 Mat3::from_rotation_scale(const Quat& q, Vec3 s) {
  Mat3 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  float rot[3][3] = {{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
                     {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
                     {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}};
  float sc[3] = {s.x, s.y, s.z};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = rot[i][j] * sc[j];
  return r;
}

Mat3 Mat3::operator*(const Mat3& o) const {
  Mat3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
  return r;
}

Vec3 Mat3::operator*(Vec3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// Divides the transposed cofactors by the determinant, which is why r.m[0][1] is built from the
// elements outside row 1 and column 0.
Mat3 Mat3::inverse() const {
  const auto& a = m;
  float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
              a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
              a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  Mat3 r;
  // The determinant of a rotation with scale is the product of the three scales, so very small
  // ones count as zero too: 0.00005 on each axis gives 1.25e-13.
  if (std::fabs(det) < 1e-12f) return r;  // a zero scale has no inverse; identity keeps us finite
  float inv = 1.0f / det;
  r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
  r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
  r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
  r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
  r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
  r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
  r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
  r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
  r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
  return r;
}

}  // namespace eng
