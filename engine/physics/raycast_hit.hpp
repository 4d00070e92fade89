#pragma once
// The answer of a ray or a circle cast.
#include "engine/core/math.hpp"

namespace eng {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // null when nothing was hit
  Vec2 point;                      // contact point; (0, 0) when nothing was hit
  Vec2 normal;                     // away from the hit shape
  float distance = 0;              // along the cast; 0 when the start already overlaps
  float fraction = 0;              // distance over the cast length (0 for a zero-length cast)
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace eng
