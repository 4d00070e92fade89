#pragma once
// The boss's states. Idle and walk share the decisions of Korvan_Ground_state
// (shield, special moves, route, strikes); the others play one animation and
// go back to walking, except the shield, which holds for its duration, and
// the death, which ends the fight.
#include <string>

#include "game/core/State_Machine.hpp"

class Korvan_Humam_Control;

class Korvan_State_base : public State_Base {
 public:
  Korvan_State_base(Korvan_Humam_Control* owner, state_Type_player type,
                    const Spine_Anim_Asset* anim);
  Korvan_Humam_Control* Owner;
};

class Korvan_Ground_state : public Korvan_State_base {
 public:
  using Korvan_State_base::Korvan_State_base;
  float find_direct_time = 0;  // time left until the next route decision
  float attack_gap = 1;
  void Update_state() override;
};

class Korvan_Idle_state : public Korvan_Ground_state {
 public:
  using Korvan_Ground_state::Korvan_Ground_state;
  void Enter_state() override;
};

class Korvan_walk_state : public Korvan_Ground_state {
 public:
  using Korvan_Ground_state::Korvan_Ground_state;
  void Enter_state() override;
  void Update_state() override;
  void Exit_state() override;
};

class Korvan_attack_state : public Korvan_State_base {
 public:
  using Korvan_State_base::Korvan_State_base;
  std::string anim_name;  // the animation to play; empty before the first attack
  bool take = false;
  int attack_id = 0;
  bool is_attack_target = false;  // a melee hit landed
  bool near_Comboe = false;       // melee chosen
  bool far_Comboe = false;        // card chosen
  bool Tread_attack = false;      // stomp counter chosen
  bool Up_Punch = false;
  void Enter_state() override;
  void Update_state() override;
  void Exit_state() override;
};

class Korvan_hurt_state : public Korvan_State_base {
 public:
  using Korvan_State_base::Korvan_State_base;
  int last_anim_id = 0;  // the hurt animation used last, 1..4
  void Enter_state() override;
  void Update_state() override;
};

class Korvan_Onground_state : public Korvan_State_base {
 public:
  using Korvan_State_base::Korvan_State_base;
  void Enter_state() override;
  void Update_state() override;
};

class Korvan_Dead_state : public Korvan_State_base {
 public:
  using Korvan_State_base::Korvan_State_base;
  void Enter_state() override;
  void Update_state() override;
};

class Boss_Skill_state : public Korvan_State_base {
 public:
  using Korvan_State_base::Korvan_State_base;
  bool start_anim = false;
  void Enter_state() override;
  void Update_state() override;
  void Exit_state() override;
};

class Boss_Call_state : public Korvan_State_base {
 public:
  using Korvan_State_base::Korvan_State_base;
  void Enter_state() override;
  void Update_state() override;
  void Exit_state() override;
};

class Boss_Shiled_State : public Korvan_State_base {
 public:
  using Korvan_State_base::Korvan_State_base;
  bool start_anim = false;  // the shield loop has begun
  float Duration = 0;       // shield time left
  void Enter_state() override;
  void Update_state() override;
  void Exit_state() override;
};

class Boss_Clear_shoes_state : public Korvan_State_base {
 public:
  using Korvan_State_base::Korvan_State_base;
  void Enter_state() override;
  void Update_state() override;
};
