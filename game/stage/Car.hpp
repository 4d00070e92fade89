#pragma once
// Traffic. `Car` hits whoever enters its trigger, every time; `Car_Attack`
// hits each fighter once per crossing (and not one that jumps over it);
// `Car_control` sends the road's cars across on a timer; `Move_Car_control`
// drives a car across the first room from a random side at intervals,
// puffing dust, until the player has left that room.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class Animator;
}
class Character;

class Car : public eng::Behaviour {
  ENG_COMPONENT(Car)
 public:
  void on_trigger_enter(eng::Collider2D& other) override;
};

class Car_Attack : public eng::Behaviour {
  ENG_COMPONENT(Car_Attack)
 public:
  int32_t damage = 10;
  std::vector<eng::Ref<Character>> attack_character;  // hit during this crossing
  std::vector<eng::Ref<Character>> take_list;         // kept for the editor; unused
  static constexpr float kJumpHeight = 1.2f;  // a model this high above its body is over the car

  void visit_fields(eng::FieldVisitor& v) override;
  void on_trigger_enter(eng::Collider2D& other) override;
  void complite_anim() { attack_character.clear(); }

 private:
  bool already_hit(const Character* c) const;
};

class Car_control : public eng::Behaviour {
  ENG_COMPONENT(Car_control)
 public:
  eng::Ref<Car_Attack> car_attack;
  eng::Ref<eng::Animator> back_road_an;
  float Car_spawn_time = 6;
  float last_car_time = 0;
  bool Car_run = false;

  void visit_fields(eng::FieldVisitor& v) override;
  void update() override;
  void Spawn_Car();
  void Car_Run_end();
};

class Move_Car_control : public eng::Behaviour {
  ENG_COMPONENT(Move_Car_control)
 public:
  eng::Ref<eng::Transform> smoke_point;
  eng::Ref<eng::Transform> car_modle;  // drawn facing left; mirrored by its x scale
  eng::Ref<Car_Attack> attack;
  float speed = 9;
  eng::Vec2 direct{1, 0};
  float Enbale_time = 7;
  float Cur_Enbale_time = 0;
  bool is_enbale = false;
  float move_distance = 0;
  static constexpr float kPastEdge = 5;    // how far beyond the room's edges a drive starts and ends
  static constexpr float kSmokeEvery = 2;  // distance between two dust puffs

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;
  void fixed_update() override;
  void enbale_car();
  void disenbale_car() { is_enbale = false; }

 private:
  void Drive(float dt);
};
