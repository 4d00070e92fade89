#pragma once
// A small component on a model collider: it can turn the collider into a
// trigger, and logs contacts with the room walls.
#include "engine/scene/component.hpp"

namespace eng {
class Collider2D;
}

class Modle_attack : public eng::Behaviour {
  ENG_COMPONENT(Modle_attack)
 public:
  eng::Ref<eng::Collider2D> colider;

  void visit_fields(eng::FieldVisitor& v) override { v.field("colider", colider); }
  void Enbale_Collider_Trigger();
  void on_trigger_enter(eng::Collider2D& other) override;
};
