#pragma once
// Scenery that reacts when a fighter (a collider on "Player" or "Enemy")
// walks into its trigger: the swing, which throws off the cat sitting on it,
// and the sand pile, which collapses.
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class Animator;
class Collider2D;
}  // namespace eng
class Baby_control;

class Item_Control : public eng::Behaviour {
  ENG_COMPONENT(Item_Control)
 public:
  eng::Ref<eng::Animator> an;

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;
  void on_trigger_enter(eng::Collider2D& other) override;
  virtual void trigger_action() {}
};

// The swing: a fighter walking in sets it swinging (at most once per
// anim_time); the swing clip's key lets the seated minion jump off, once.
class qiuqian_Item : public Item_Control {
  ENG_COMPONENT(qiuqian_Item)
 public:
  float anim_time = 1.5f;
  float last_time = 0;
  bool spawn_baby = false;  // the minion has jumped
  eng::Ref<Baby_control> baby;         // the minion, inactive until it jumps
  eng::Vec2 spawn_point{1.0f, -0.3f};  // where it appears, from the swing
  eng::Ref<eng::GameObject> modle;     // the seated minion picture

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;
  void trigger_action() override;
  void Spawn_Baby();
};

// The sand pile: collapses the first time someone walks into it.
class Sand_Item : public Item_Control {
  ENG_COMPONENT(Sand_Item)
 public:
  eng::Ref<eng::Collider2D> coillder;

  void visit_fields(eng::FieldVisitor& v) override;
  void trigger_action() override;
};
