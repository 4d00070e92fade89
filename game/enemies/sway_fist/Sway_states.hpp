#pragma once
// The swing-fist enemy's states. It has no idle state: the walk re-plans
// every Find_player_CD (at the doubled rate), attacks when its probe finds
// the player, and while the player is within reach it dodges along the
// street's depth instead of walking.
#include "game/core/State_Machine.hpp"

class Sway_Fist_Control;

class State_base_Saway : public State_Base {
 public:
  State_base_Saway(Sway_Fist_Control* owner, state_Type_player type, const Spine_Anim_Asset* anim);
  Sway_Fist_Control* Owner;
};

class Walk_state_Sway : public State_base_Saway {
 public:
  using State_base_Saway::State_base_Saway;
  // Closer than this (root to root) the player is in reach: dodge, don't walk.
  static constexpr float kDodgeRange = 1.2f;
  float find_direct_time = 0;  // time left until the next re-plan
  float Sway_CD = 0;           // the owner's dodge values, copied at each entry
  float Sway_Duration = 0;
  float Sway_Forec = 0;
  float last_sway_time = 0;          // game time of the last dodge
  float Cur_sway_duration_time = 0;  // dodge time left
  int id = 1;                        // 1: the next dodge goes down the screen, 2: up

  void Enter_state() override;
  void Update_state() override;
  void Exit_state() override;
  // One dodge push along the depth, alternating down and up.
  void Sway_Dash();
};

class Attack_state_Sway : public State_base_Saway {
 public:
  using State_base_Saway::State_base_Saway;
  int attack_id = 0;  // copy of the drawn punch
  void Enter_state() override;
  void Update_state() override;
  void Exit_state() override;
};

class Hurt_state_sway : public State_base_Saway {
 public:
  using State_base_Saway::State_base_Saway;
  int last_anim_id = 0;  // the last reaction animation's number
  // 1..4, never the last one again.
  int get_random_id();
  void Enter_state() override;
  void Update_state() override;
};

class On_Ground_sway : public State_base_Saway {
 public:
  using State_base_Saway::State_base_Saway;
  void Enter_state() override;
  void Update_state() override;
};

class On_dead_Sway : public State_base_Saway {
 public:
  using State_base_Saway::State_base_Saway;
  void Set_anim(const std::string& spine_an, bool isloop) override {
    State_Base::Set_anim(spine_an, isloop);
  }
  void Enter_state() override;
  void Update_state() override;
};
