#pragma once
// A crate: hits shake it, smash-sound it and push it away from the attacker
// (its solid root stops at walls and street edges); knockdowns and the shoe
// lure leave it alone. Once the level has moved past its room its collider
// goes, which also makes it the stair barrier of the first room.
#include "game/characters/Character.hpp"

class Attack_item_control : public Character {
  ENG_COMPONENT(Attack_item_control)
 public:
  float move_speed = 3;  // impulse of a hit
  int on_level = 0;      // the room the crate belongs to

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;
  void update() override;

  void On_hurt(int damage, eng::Vec2 attacker_point, eng::Vec2 Impact, int hit_count,
               bool is_player) override;
  void On_Tumble(eng::Vec2, bool, int, float) override {}
  void Call_clear_shoes(eng::Transform*) override {}
  void Inter_Action() {}

 private:
  bool collider_off_ = false;
};
