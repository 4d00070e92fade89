#pragma once
// Small vector, colour and quaternion types with the rules the game relies on:
// a vector counts as zero below a squared length of 9.9999994e-11, and
// normalising a vector of length 1e-5 or less gives zero.
#include <cmath>

namespace eng {

inline constexpr float kEpsilonSq = 9.9999994e-11f;  // squared-length zero test
inline constexpr float kNormEpsilon = 1e-5f;         // below this a vector has no direction
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr float sq_length() const { return x * x + y * y; }
  float length() const { return std::sqrt(sq_length()); }
  Vec2 normalized() const {
    float l = length();
    return l > kNormEpsilon ? Vec2{x / l, y / l} : Vec2{};
  }
  // Equality is "closer than the zero threshold", not bitwise.
  bool operator==(Vec2 o) const { return (*this - o).sq_length() < kEpsilonSq; }
  bool operator!=(Vec2 o) const { return !(*this == o); }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the game expects
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr float sq_length() const { return x * x + y * y + z * z; }
  float length() const { return std::sqrt(sq_length()); }
  Vec3 normalized() const {
    float l = length();
    return l > kNormEpsilon ? Vec3{x / l, y / l, z / l} : Vec3{};
  }
  bool operator==(Vec3 o) const { return (*this - o).sq_length() < kEpsilonSq; }
  bool operator!=(Vec3 o) const { return !(*this == o); }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * clamp01(t); }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
inline float move_towards(float cur, float target, float max_delta) {
  if (std::fabs(target - cur) <= max_delta) return target;
  return cur + (target > cur ? max_delta : -max_delta);
}
// (cos a, sin a) for an angle in degrees: the right vector turned about the view axis.
inline Vec2 rotate_right(float degrees) {
  return {std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)};
}
// Angle in degrees wrapped into [0, 360).
float wrap_degrees(float degrees);

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static Color lerp(const Color& a, const Color& b, float t);
};

// Rotation as a unit quaternion; the game mostly turns about z (the view axis).
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  static Quat identity() { return {}; }
  static Quat euler(float ex, float ey, float ez);  // degrees, applied z, then x, then y
  static Quat euler_z(float ez) { return euler(0, 0, ez); }
  Vec3 euler_angles() const;  // degrees, each wrapped into [0, 360)
  Quat operator*(const Quat& o) const;
  Vec3 rotate(Vec3 v) const;
  Quat inverse() const { return {-x, -y, -z, w}; }
};

// Critically damped spring step towards target, with a speed limit and an
// overshoot guard; velocity is carried between calls by the caller.
Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float max_speed,
                 float dt);
float smooth_damp(float current, float target, float& velocity, float smooth_time,
                  float max_speed, float dt);

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

}  // namespace eng

namespace eng {

// 3x3 linear part plus translation: the exact affine pose of a transform, used
// where mirroring and rotation must compose correctly (drawing, bone follow).
struct Mat3 {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  static Mat3 from_rotation_scale(const Quat& q, Vec3 s);
  Mat3 operator*(const Mat3& o) const;
  Vec3 operator*(Vec3 v) const;
  Mat3 inverse() const;
};

struct Affine {
  Mat3 linear;
  Vec3 translation;
  Vec3 apply(Vec3 p) const { return linear * p + translation; }
  Affine operator*(const Affine& o) const { return {linear * o.linear, linear * o.translation + translation}; }
};

}  // namespace eng
