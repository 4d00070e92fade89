#pragma once
// A component whose colour clips and tweens may drive: sprites, world texts,
// skeleton tints, UI images and texts. The frame animator's "color" and
// "alpha" properties and the colour and fade tweens go through it, so they
// need not know the concrete type. Small on purpose: the render and UI
// headers include it.
#include "engine/core/math.hpp"

namespace eng {

class ColorAnimatable {
 public:
  virtual ~ColorAnimatable() = default;
  virtual Color animated_color() const = 0;
  virtual void set_animated_color(const Color& c) = 0;
};

}  // namespace eng
