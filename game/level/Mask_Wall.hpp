#pragma once
// Foreground scenery (a bus shelter) that turns half transparent while any
// fighter stands behind it, counted so that it clears only when the last
// one has left.
#include "engine/scene/component.hpp"

namespace eng {
class SpriteRenderer;
}

class Mask_Wall : public eng::Behaviour {
  ENG_COMPONENT(Mask_Wall)
 public:
  eng::Ref<eng::SpriteRenderer> Main_mask, secend_mask;
  int Enter_Count = 0;  // fighters inside the trigger area now

  void visit_fields(eng::FieldVisitor& v) override;
  void on_trigger_enter(eng::Collider2D& other) override;
  void on_trigger_exit(eng::Collider2D& other) override;

 private:
  void tint(float alpha);
};
