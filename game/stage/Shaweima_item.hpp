#pragma once
// A shawarma thrown by a stand: it slides along the ground toward the player
// (at most 5 units) while its picture flies an arc 3 units high and spins;
// once it has landed, the player who touches it is healed to full and the
// shawarma is gone.
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

class Audio_Play;

class Shaweima_item : public eng::Behaviour {
  ENG_COMPONENT(Shaweima_item)
 public:
  eng::Ref<eng::Transform> modle;  // the picture that flies the arc and spins
  eng::Vec3 start, midle, end;     // the arc: throw, control point, landing
  float beizer = 0;                // 0 at the throw, 1 at landing
  bool is_fly = false;
  float speed = 1;           // progress per second
  bool can_eat = false;      // landed
  float rotate_speed = 540;  // spin of the picture, degrees per second
  eng::Ref<Audio_Play> shaweima_audio;
  static constexpr float kMaxThrow = 5;  // farthest landing from the throw point

  void visit_fields(eng::FieldVisitor& v) override;
  void update() override;
  void on_trigger_enter(eng::Collider2D& other) override;
  void on_trigger_stay(eng::Collider2D& other) override;

  void shoot(eng::Vec3 shoot_point);
  void Eat();
};
