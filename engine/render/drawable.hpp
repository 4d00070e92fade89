#pragma once
// A component that draws. Each drawn frame the renderer calls draw() on every
// enabled drawable of an active object, in creation order (which is also the
// last tie-breaker of the drawing order), and the drawable submits its items.
#include "engine/scene/component.hpp"

namespace eng {

class Renderer;

class Drawable : public Component {
 public:
  ~Drawable() override;
  virtual void draw(Renderer& renderer) = 0;
};

}  // namespace eng
