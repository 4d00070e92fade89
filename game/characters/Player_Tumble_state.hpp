#pragma once
// The player's knockdown: it spins from the start (no grace), its floor line
// is always just below the launch height, bounces play "弹起_" + the new
// anim_id ("弹起_2", "弹起_1", ...), and a re-launch while spinning plays its
// own animation. Leaving it clears the car-hit flag.
#include "engine/core/log.hpp"
#include "game/characters/Tumble_State_Base.hpp"

template <class Owner_type>
class Player_Tumble_state : public Tumble_State_Base {
 public:
  Player_Tumble_state(Owner_type* owner, state_Type_player type, const Spine_Anim_Asset* anim)
      : Tumble_State_Base(owner, type, anim), Owner(owner) {}

  Owner_type* Owner;

 protected:
  State_Base* Ground_state() const override { return Owner->onground_state; }
  bool Spin_has_grace() const override { return false; }
  float Spin_floor_line() const override { return Rest_floor_line(); }
  std::string Bounce_anim(int next_id) const override {
    return "弹起_" + std::to_string(next_id);
  }
  std::string Relaunch_anim(int next_id) const override {
    return is_rotate ? spine_name : Bounce_anim(next_id);
  }
  void Contact_begin() override { eng::Log::info("hit_ground"); }
  void Exit_extras() override {
    Owner->on_dash_man = false;
    eng::Log::info("exit_tumbel");
  }
};
