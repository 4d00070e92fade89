#pragma once
// The brawler's states. Idle and walk share the seeking logic of
// Man_Ground_state: every Find_player_CD (at the doubled rate) it probes for
// the player and either attacks or walks towards its approach point.
#include "game/core/State_Machine.hpp"

class Man_Control;

class State_Base_Man : public State_Base {
 public:
  State_Base_Man(Man_Control* owner, state_Type_player type, const Spine_Anim_Asset* anim);
  Man_Control* Owner;
  void Enter_state() override { State_Base::Enter_state(); }
  void Update_state() override {}
  void Exit_state() override {}
};

class Man_Ground_state : public State_Base_Man {
 public:
  using State_Base_Man::State_Base_Man;
  float find_direct_time = 0;  // time left until the next re-plan
  void Update_state() override;
};

class Man_Idle_state : public Man_Ground_state {
 public:
  using Man_Ground_state::Man_Ground_state;
  void Enter_state() override;
};

class Man_Walk_state : public Man_Ground_state {
 public:
  using Man_Ground_state::Man_Ground_state;
  void Enter_state() override;
  void Update_state() override;
  void Exit_state() override;
};

class Man_Attack_state : public State_Base_Man {
 public:
  using State_Base_Man::State_Base_Man;
  int attack_id = 0;  // copy of the drawn punch
  void Enter_state() override;
  void Update_state() override;
  void Exit_state() override;
};

class Man_Hurt_state : public State_Base_Man {
 public:
  using State_Base_Man::State_Base_Man;
  int last_anim_id = 0;  // the last reaction animation's number
  // 1..4, never the last one again.
  int get_random_id();
  void Enter_state() override;
  void Update_state() override;
};

class Man_OnGround_state : public State_Base_Man {
 public:
  using State_Base_Man::State_Base_Man;
  void Enter_state() override;
  void Update_state() override;
};

class Man_Dead_state : public State_Base_Man {
 public:
  using State_Base_Man::State_Base_Man;
  void Set_anim(const std::string& spine_an, bool isloop) override {
    State_Base::Set_anim(spine_an, isloop);
  }
  void Enter_state() override;
  void Update_state() override;
};
