#pragma once
// The god-demon's states. Idle and walk share the decision of
// GodDeamon_Ground_state: every Find_player_CD (at the doubled rate) it
// attacks when its attack choice says so, else walks to its approach point.
#include "game/core/State_Machine.hpp"

class GodDaemon_Control;

class GodDaemon_State_Base : public State_Base {
 public:
  GodDaemon_State_Base(GodDaemon_Control* owner, state_Type_player type,
                       const Spine_Anim_Asset* anim);
  GodDaemon_Control* Owner;
};

class GodDeamon_Ground_state : public GodDaemon_State_Base {
 public:
  using GodDaemon_State_Base::GodDaemon_State_Base;
  float find_direct_time = 0;  // countdown to the next decision
  void Enter_state() override;  // plays the state's animation looped
  void Update_state() override;
};

class GodDaemon_Idel_state : public GodDeamon_Ground_state {
 public:
  using GodDeamon_Ground_state::GodDeamon_Ground_state;
};

class GodDaemon_Walk_state : public GodDeamon_Ground_state {
 public:
  using GodDeamon_Ground_state::GodDeamon_Ground_state;
  void Update_state() override;
  void Exit_state() override;
};

class GodDaemon_Attack_state : public GodDaemon_State_Base {
 public:
  using GodDaemon_State_Base::GodDaemon_State_Base;
  int attack_id = 0;
  bool is_attack_target = false;  // a hit landed in this attack
  bool far_Comboe = false;        // the second form's combo was chosen
  bool Up_Punch = false;          // only ever cleared
  void Enter_state() override;
  void Update_state() override;
  void Exit_state() override;
};

class GodDaemon_Hurt_state : public GodDaemon_State_Base {
 public:
  using GodDaemon_State_Base::GodDaemon_State_Base;
  int last_anim_id = 0;  // the last reaction animation's number
  void Enter_state() override;
  void Update_state() override;
};

class GodDaemon_OnGround_state : public GodDaemon_State_Base {
 public:
  using GodDaemon_State_Base::GodDaemon_State_Base;
  void Enter_state() override;
  void Update_state() override;
};

class GodDeamon_Dead_state : public GodDaemon_State_Base {
 public:
  using GodDaemon_State_Base::GodDaemon_State_Base;
  void Enter_state() override;
  void Update_state() override;
};
