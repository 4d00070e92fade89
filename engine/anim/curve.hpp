#pragma once
// How a keyed value moves from one key to the next: in a straight line, not
// at all until the next key (stepped), or along a cubic Bezier curve whose
// end points are (0, 0) and (1, 1) in (time fraction, value fraction).
#include <cstdint>

namespace eng {

struct Curve {
  enum class Type : uint8_t { Linear, Stepped, Bezier };
  Type type = Type::Linear;
  // Bezier control points; x is kept in [0, 1] so time never runs backwards.
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

  static Curve linear() { return {}; }
  static Curve stepped() { return {Type::Stepped}; }
  static Curve bezier(float cx1, float cy1, float cx2, float cy2);

  // Value fraction at time fraction t in [0, 1].
  float apply(float t) const;
};

}  // namespace eng
