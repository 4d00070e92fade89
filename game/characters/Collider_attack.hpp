#pragma once
// Contact damage of a thrown prop or ball: on while it flies, its collider
// becomes a trigger on layer "Default" and the first model it touches is
// handed to the prop's Attack_JustHeight.
#include <vector>

#include "engine/scene/component.hpp"

namespace eng {
class Collider2D;
}
class Character;

class Collider_attack : public eng::Behaviour {
  ENG_COMPONENT(Collider_attack)
 public:
  eng::Collider2D* collide = nullptr;  // the prop's collider, taken at creation
  // The prop (a Drop_Item_Control); any Character answers Attack_JustHeight.
  eng::Ref<Character> Owner;
  std::vector<Character*> character_s;  // the one character of the last contact
  bool is_attack = false;
  bool attack_player = false;

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;
  void on_trigger_enter(eng::Collider2D& other) override;

  void Enbale_collider_attack(bool attack_play);
  void Disenbale_collider_attack();
};
