#pragma once
// Easing curves for tweens: progress t in [0, 1] to value fraction.
#include <cstdint>

namespace eng {

enum class Ease : uint8_t { Linear, InQuad, OutQuad, InOutQuad };

float ease(Ease e, float t);

}  // namespace eng
