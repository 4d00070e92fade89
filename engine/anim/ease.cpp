/*
 * Clamps progress to the range 0 to 1, then bends it: InOutQuad at 0.75 gives 1 - 2 * 0.0625 =
 * 0.875.
 */
#include "engine/anim/ease.hpp"

namespace eng {

float ease(Ease e, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  }
  return t;
}

}  // namespace eng
