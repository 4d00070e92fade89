#pragma once
// The shoe shine: a giant shoe dropped ahead of the player. At its landing
// key it hurts the enemies within attack_range and orders them to shine it;
// once the landing is over it lures every enemy that walks into its trigger
// for exit_time seconds, then goes away.
#include "engine/scene/component.hpp"

class shoes_skill : public eng::Behaviour {
  ENG_COMPONENT(shoes_skill)
 public:
  bool call_enemy = false;   // the landing is over: the shoe lures enemies
  float exit_time = 0;       // lure time: "擦皮鞋" durtaion, whole seconds
  float Cur_exit_time = 0;   // lure time left
  float attack_range = 1.6f; // radius of the landing blow
  int damage = 0;            // "擦皮鞋" damage, truncated

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;
  void update() override;
  void on_trigger_enter(eng::Collider2D& other) override;

  void Attack_action();  // the landing blow (animation key)
  void Complite_anim();  // the landing is over (animation key)
};
