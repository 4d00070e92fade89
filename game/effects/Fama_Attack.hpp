#pragma once
// The boss's falling weight: a giant chip that drops where it is put, hurts
// the player within attack_range at its landing key and goes away at its
// end key.
#include "engine/scene/component.hpp"

class Fama_Attack : public eng::Behaviour {
  ENG_COMPONENT(Fama_Attack)
 public:
  float attack_range = 1.1f;  // radius of the landing blow
  int damage = 0;             // "砝码" damage, truncated

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;

  void Attack_action();  // the landing blow (animation key)
  void complite_anim();  // the end (animation key)
};
