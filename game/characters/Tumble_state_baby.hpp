/*
 * Flies a knockdown with its own update and contact steps, while the launch, the re-launch
 * sequence and the wall test come from the base. The update tests a spinning body after its grace,
 * or a still one together with the model's velocity. A contact either asks for the ground state or
 * cuts gravity and pushes the model up, and Lift_off restores gravity once the model has risen
 * above its line.
 */
#pragma once
// The minion's knockdown. It differs from the brawler's in the floor tests
// (no margin when not spinning, and a still model ends the flight at once),
// the bounce (vertical force clamped to [10, 999], then an upward nudge) and
// a throw as a weapon (hit_attack): the first landing then hurts it.
#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/characters/Character.hpp"
#include "game/characters/Tumble_State_Base.hpp"
#include "game/effects/Spawn_Mananger.hpp"

template <class Owner_type>
class Tumble_state_baby : public Tumble_State_Base {
 public:
  Tumble_state_baby(Owner_type* owner, state_Type_player type, const Spine_Anim_Asset* anim)
      : Tumble_State_Base(owner, type, anim), Owner(owner) {}

  Owner_type* Owner;
  float rotate_height = 0.04f;
  bool hit_attack = false;  // thrown as a weapon: hurt on landing (set by the throw hook)

  void Update_state() override {
    float dt = eng::Time::delta_time();
    rotate_speed -= dt * rotate_speed / rotate_speed_reduce_time;
    if (is_rotate) {
      eng::Log::info("is_rotate");
      cur_delay -= dt;
      Spin(dt);
      if (cur_delay < 0) {
        float line = Ground_Height + rotate_height;
        if (Model_y() <= line && !is_ground) Hit_Ground();
        if (Model_y() > line && is_ground) Lift_off();
      }
    } else {
      if (Model_y() <= Ground_Height && !is_ground) {
        Hit_Ground();
        eng::Log::info("hit_ground");
        // The last contact zeroes the velocity and asks for the ground state; falling through to
        // the velocity test could ask for it again.
        return;
      }
      if (Model_y() > Ground_Height && is_ground) {
        Lift_off();
        eng::Log::info("is_ground");
      }
      // Squared length is compared with a squared epsilon, and the number of contacts still due
      // plays no part.
      if (Owner->Modle_rb && Owner->Modle_rb->velocity().sq_length() < eng::kEpsilonSq) {
        SM->Change_State(Ground_state());
        return;
      }
    }
    if (is_ground) return;
    Enbale_Bound_trigger();
    if (Owner->Modle) {
      eng::Vec3 root = Owner->transform().position();
      Owner->Modle->set_position({root.x, Model_y(), root.z});
    }
  }

  void Hit_Ground() override {
    eng::Log::info("hit_ground");
    Audio_Manager* audio = Audio_Manager::Instance.get();
    if (hit_attack) {
      if (audio) audio->Play_Random_auido("打击");
      if (auto* fx = Spawn_Mananger::Instance.get(); fx && Owner->anim_trans)
        fx->Spawn_vxf(Owner->anim_trans->position(), "hurt", 1, false);
      Owner->Play_smoke_vxf(true);
      Owner->Cut_health(10);
      // Clearing the flag makes the damage a one-off: later bounces of the same flight take the
      // plain landing branch and cost no health.
      hit_attack = false;
    } else if (audio) {
      audio->Play_Random_auido("落地");
    }
    Owner->Play_smoke_vxf(false);
    Owner->is_impact = false;
    is_rotate = false;
    Reset_spin_visual();
    is_ground = true;
    Cur_hit_count += 1;
    // The bounce starts from the root's height, so any depth the model sank below the line is
    // dropped.
    if (Owner->Modle) Owner->Modle->set_local_position({0, 0, 0});
    Zero_velocities();
    eng::Log::info("hit_" + std::to_string(Cur_hit_count) + ",max_" + std::to_string(Hit_Count));
    if (Cur_hit_count >= Hit_Count) {
      SM->Change_State(Ground_state());
      return;
    }
    Tumble_froce = Tumble_froce * reduce_number;
    // Unlike the base, this class's update leaves gravity on when it calls the contact, so it has
    // to be cut here.
    Set_model_gravity(0);
    Play_next_anim(false);
    // The clamp affects the push but not the stored force: 15 halved is 7.5, pushed as 10, and the
    // next bounce halves 7.5 to 3.75.
    Add_bounce_forces({Tumble_froce.x, std::clamp(Tumble_froce.y, 10.0f, 999.0f)});
    if (Owner->Modle_rb) Owner->Modle_rb->set_velocity({0, 1});
  }

 protected:
  State_Base* Ground_state() const override { return Owner->OnGround_state; }
  std::string Bounce_anim(int next_id) const override { return next_id == 2 ? "弹起_1" : "弹起_2"; }
  std::string Relaunch_anim(int next_id) const override {
    // Launch sets is_rotate before re-launching, so the new hit's spin flag picks the animation.
    return is_rotate ? spine_name : Bounce_anim(next_id);
  }
  void Entry_anim() override { Set_anim(is_rotate ? spine_name : "弹起_2", true); }
  void Entry_extras() override {
    if (Owner->Modle && Model_y() < Ground_Height) {
      eng::Vec3 p = Owner->Modle->position();
      Owner->Modle->set_position({p.x, Ground_Height, p.z});
    }
  }
  void Exit_extras() override {
    // A flight can end through the velocity test without a landing; clearing the flag here keeps
    // that throw from hurting the owner in its next knockdown.
    hit_attack = false;
    eng::Log::info("exit_tumbel");
  }

 private:
  void Lift_off() {
    is_ground = false;
    Set_model_gravity(Owner->gravity_scale);
  }
};
