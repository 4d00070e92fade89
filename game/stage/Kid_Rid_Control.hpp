#pragma once
// A kid on a ride-on toy: every hit rocks the toy; the fifth one throws the
// kid off, away from the attacker, as a minion that fights on its own.
#include "game/characters/Character.hpp"

namespace eng {
class Animator;
}
class Baby_control;

class Kid_Rid_Control : public Character {
  ENG_COMPONENT(Kid_Rid_Control)
 public:
  int Hurt_Count = 0;
  bool Had_kid = true;
  eng::Ref<eng::GameObject> Kid_modle;  // the seated kid picture
  eng::Ref<Baby_control> Kid_character;  // the kid minion, inactive until dropped
  eng::Vec2 Drop_dirct{120, 200};       // launch force of the kid
  eng::Ref<eng::Animator> toy_an;
  static constexpr int kHitsToDrop = 5;

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;

  void On_hurt(int damage, eng::Vec2 attacker_point, eng::Vec2 Impact, int hit_count,
               bool is_player) override;
  void On_Tumble(eng::Vec2, bool, int, float) override {}
  void Drop_Kid(eng::Vec2 drop_direct);
};
