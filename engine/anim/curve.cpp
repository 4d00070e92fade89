#include "engine/anim/curve.hpp"

#include <cmath>

#include "engine/core/math.hpp"

namespace eng {

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
  return {Type::Bezier, clamp01(cx1), cy1, clamp01(cx2), cy2};
}

namespace {

// One coordinate of the cubic with end points 0 and 1.
float cubic(float p1, float p2, float s) {
  float r = 1 - s;
  return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
}

float cubic_slope(float p1, float p2, float s) {
  float r = 1 - s;
  return 3 * r * r * p1 + 6 * r * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

}  // namespace

float Curve::apply(float t) const {
  if (t <= 0) return type == Type::Stepped ? 0.0f : 0.0f;
  if (t >= 1) return 1;
  switch (type) {
    case Type::Linear: return t;
    case Type::Stepped: return 0;
    case Type::Bezier: break;
  }
  // Find the curve parameter whose x is t: Newton steps, kept inside a
  // bisection bracket so flat stretches of x cannot throw it out.
  float lo = 0, hi = 1, s = t;
  for (int i = 0; i < 12; ++i) {
    float x = cubic(cx1, cx2, s) - t;
    if (std::fabs(x) < 1e-6f) break;
    if (x > 0) hi = s;
    else lo = s;
    float d = cubic_slope(cx1, cx2, s);
    float next = d > 1e-6f ? s - x / d : -1;
    s = next > lo && next < hi ? next : 0.5f * (lo + hi);
  }
  return cubic(cy1, cy2, s);
}

}  // namespace eng
