#pragma once
// Removes its object after a while, fading an optional sprite's material
// tint to orange on the way.
#include "engine/scene/component.hpp"

namespace eng {
class SpriteRenderer;
}

class DelayDetele : public eng::Behaviour {
  ENG_COMPONENT(DelayDetele)
 public:
  float delTime = 0.8f;               // seconds left
  float delSpeed = 1;                 // how fast that time runs
  eng::Ref<eng::SpriteRenderer> mat;  // optional: its material tint fades with the time left

  void visit_fields(eng::FieldVisitor& v) override;
  void update() override;
};
