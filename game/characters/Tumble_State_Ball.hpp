#pragma once
// The ball's flight: no animation; the model itself spins at 500 degrees per
// second and keeps spinning through contacts; the floor line is the ball's
// radius above the launch height; its contact collider is on while it flies,
// and after a wall it may hurt the player too.
#include <cmath>

#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/Collider_attack.hpp"
#include "game/characters/Tumble_State_Base.hpp"

template <class Owner_type>
class Tumble_State_Ball : public Tumble_State_Base {
 public:
  Tumble_State_Ball(Owner_type* owner, state_Type_player type)
      : Tumble_State_Base(owner, type), Owner(owner) {}

  Owner_type* Owner;
  float rotate_height = 0.25f;
  bool attack_player = false;  // handed to the contact collider while it flies

  // The ball's launch (Itme_Tumble): forces scaled by the model's mass, the
  // spin speed left as it is.
  void Itme_Launch(eng::Vec2 Fly_Force, bool isRotate, int hit_count, float reduce,
                   bool attack) {
    float m = Owner->Modle_rb ? Owner->Modle_rb->mass() : 1.0f;
    Ground_Height = Owner->transform().position().y;
    Tumble_froce = {Fly_Force.x * m, std::fabs(Fly_Force.y * m)};
    reduce_number = reduce;
    Hit_Count = hit_count;
    is_rotate = isRotate;
    attack_player = attack;
    Owner->Enable_modle_rb();
    Add_bounce_forces(Fly_Force * m);
    Zero_velocities();
    if (SM->Cur_state && SM->Cur_state->state_type == state_Type_player::Tumble)
      Temble_again();
    else
      SM->Change_State(this);
  }

  void Enbale_Bound_trigger() override {
    bool before = bound_flip;
    Tumble_State_Base::Enbale_Bound_trigger();
    if (!before && bound_flip && Owner->colider_atk) Owner->colider_atk->attack_player = true;
  }

 protected:
  State_Base* Ground_state() const override { return Owner->OnGround_state; }
  float Spin_floor_line() const override { return Ground_Height + rotate_height; }
  float Rest_floor_line() const override { return Ground_Height + rotate_height; }
  void Spin(float dt) override {
    if (Owner->Modle) Owner->Modle->rotate_z(dt * 500.0f);
  }
  std::string Bounce_anim(int) const override { return ""; }
  void Entry_anim() override {}
  void Entry_extras() override {
    if (Owner->colider_atk) Owner->colider_atk->Enbale_collider_attack(attack_player);
  }
  bool Contact_stops_spin() const override { return false; }
  bool Contact_logs() const override { return false; }
  void Exit_pose() override {
    if (Owner->colider_atk) Owner->colider_atk->Disenbale_collider_attack();
    Reset_spin_visual();
    if (Owner->Modle) Owner->Modle->set_local_position({0, 0.252f, 0});
    Owner->is_take = false;
  }
};
