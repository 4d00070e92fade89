#pragma once
// A straight enemy projectile that hurts only the player. It flies along
// its own x axis; when its trigger touches a fighter it confirms the hit
// with a small circle test on the player's body layer ("P_modle"), deals 5,
// stops and breaks up ("Bullet_drop"), and is removed anim_time later. One
// that hits nothing is removed fly_time after its start. Start it with
// inite_bullet(±1).
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class SpriteRenderer;
class Animator;
}  // namespace eng
class Character;

class Bullet : public eng::Behaviour {
  ENG_COMPONENT(Bullet)
 public:
  float fly_speed = 4;        // units per second; inite_bullet gives it its sign
  float check_radious = 0.3f;  // radius of the confirming circle test
  eng::Ref<eng::SpriteRenderer> modle;  // the picture; the circle test is centred on it
  eng::Ref<eng::Transform> body;        // mirrored to face the flight
  bool is_hit = false;                  // hit: breaking up, no longer flying
  eng::Ref<eng::Animator> an;           // plays "Bullet_drop" on a hit
  float fly_time = 6;                   // life of a flying bullet
  float anim_time = 1.3f;               // life after a hit (the break-up)
  float return_time = 0;                // time left before it removes itself

  void visit_fields(eng::FieldVisitor& v) override;
  void update() override;
  void on_trigger_enter(eng::Collider2D& other) override;

  void inite_bullet(int flt_direct);
  void Fly();
  void attack_check(Character& character);
  void returun_bullet();
};
