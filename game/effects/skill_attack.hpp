#pragma once
// The card check: an object put down at the player's feet. At the blow key
// of its animation it launches every enemy in a box in front of the player
// straight up (two combo counts each); it goes away after its lifetime with
// the player's "the cards are fine" line.
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

class skill_attack : public eng::Behaviour {
  ENG_COMPONENT(skill_attack)
 public:
  float end_time = 0;        // lifetime: "验牌" durtaion, whole seconds
  float Cur_time = 0;        // lifetime left
  eng::Vec2 attack_size;     // the blow's box
  eng::Vec2 attack_offset;   // the box centre from contain; x negated when facing left
  eng::Ref<eng::Transform> contain;  // reference point of the box (on the floor line)
  int damage = 0;            // "验牌" damage, truncated

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;
  void update() override;

  // Faces the object along direct: a left-pointing one turns it round.
  void Inite_card_skill(eng::Vec2 direct);
  // The blow (animation key).
  void attack_Trigger();
};
