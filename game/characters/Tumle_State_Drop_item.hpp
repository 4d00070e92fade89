#pragma once
// A throwable prop's flight: no animation; it spins like a fighter until it
// first lands, then at 300 degrees per second; its floor line is half its
// thickness above the launch height; an explosive prop blows up on landing,
// any other one lands on its side (+90 or -90 degrees by how it came down)
// and stays lying on that side after the flight.
#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/characters/Collider_attack.hpp"
#include "game/characters/Tumble_State_Base.hpp"

// The side a prop lies on for its z angle in [0, 360): +90 for (0, 180), else -90.
float Drop_item_side(float z_angle);

template <class Owner_type>
class Tumle_State_Drop_item : public Tumble_State_Base {
 public:
  Tumle_State_Drop_item(Owner_type* owner, state_Type_player type)
      : Tumble_State_Base(owner, type), Owner(owner) {}

  Owner_type* Owner;
  bool attack_player = false;  // handed to the contact collider while it flies

  // The prop's launch (Itme_Tumble): forces scaled by the model's mass, the
  // vertical one clamped to [0, 400] (also as the spin speed), velocities
  // zeroed before the forces go on. attack_player keeps the last hit's value.
  void Itme_Launch(eng::Vec2 Fly_Force, bool isRotate, int hit_count, float reduce) {
    float m = Owner->Modle_rb ? Owner->Modle_rb->mass() : 1.0f;
    float v = std::clamp(Fly_Force.y * m, 0.0f, 400.0f);
    Ground_Height = Owner->transform().position().y;
    Tumble_froce = {Fly_Force.x * m, std::fabs(v)};
    reduce_number = reduce;
    Hit_Count = hit_count;
    is_rotate = isRotate;
    rotate_speed = v;
    Owner->Enable_modle_rb();
    Zero_velocities();
    Add_bounce_forces({Fly_Force.x * m, v});
    if (SM->Cur_state && SM->Cur_state->state_type == state_Type_player::Tumble)
      Temble_again();
    else
      SM->Change_State(this);
  }

  void Hit_Ground() override {
    Owner->is_impact = false;
    if (Owner->is_Explode) {
      Owner->Explode_action();
      return;
    }
    if (auto* a = Audio_Manager::Instance.get()) a->Play_Random_auido("落地");
    Owner->Play_smoke_vxf(false);
    if (Owner->anim_trans) {
      float side = Drop_item_side(Owner->anim_trans->euler_angles().z);
      Owner->anim_trans->set_rotation(eng::Quat::euler_z(side));
    }
    eng::Log::info("hit_rotate");
    is_ground = true;
    Cur_hit_count += 1;
    Zero_velocities();
    if (Cur_hit_count >= Hit_Count) {
      SM->Change_State(Ground_state());
      return;
    }
    Tumble_froce = Tumble_froce * reduce_number;
    Add_bounce_forces(Tumble_froce);
  }

  void Exit_state() override {
    if (Owner->colider_atk) Owner->colider_atk->Disenbale_collider_attack();
    Owner->is_impact = false;
    Set_model_gravity(0);
    if (Owner->Modle_rb) Owner->Modle_rb->set_linear_drag(2);
    Owner->Disenable_modle_rb();
    if (Owner->rb) Owner->rb->set_linear_drag(2);
    if (Owner->Modle) Owner->Modle->set_local_position({0, 0.23f, 0});
    eng::Log::info("end_rotate");
    if (Owner->Modle && Owner->anim_trans) {
      float side = Drop_item_side(Owner->anim_trans->local_euler_angles().z);
      Owner->Modle->set_rotation(eng::Quat::euler_z(side));
      Owner->anim_trans->set_local_rotation(eng::Quat::identity());
    }
  }

 protected:
  State_Base* Ground_state() const override { return Owner->OnGround_state; }
  float Spin_floor_line() const override { return Ground_Height + 0.23f; }
  float Rest_floor_line() const override { return Ground_Height + 0.23f; }
  void Spin(float dt) override {
    if (Cur_hit_count == 0) {
      Tumble_State_Base::Spin(dt);
    } else if (Owner->anim_trans) {
      Owner->anim_trans->rotate_z(dt * 300.0f * static_cast<float>(force_direct));
    }
  }
  std::string Bounce_anim(int) const override { return ""; }
  void Entry_anim() override {}
  void Entry_extras() override {
    if (Owner->colider_atk) Owner->colider_atk->Enbale_collider_attack(attack_player);
  }
};
