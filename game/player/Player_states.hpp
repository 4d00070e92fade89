#pragma once
// The player's states. Standing and walking take input (input_value); the
// attack state plays the three-step combo; the three skill states play
// their animation while its key fires the skill (player_control's
// Anim_event); the rest react to hits, lie on the floor, die, or play the
// speed buff's one-shot animation.
#include <string>

#include "game/core/State_Machine.hpp"

class player_control;

class State_Base_Player : public State_Base {
 public:
  State_Base_Player(player_control* owner, state_Type_player type, const Spine_Anim_Asset* anim);
  player_control* Owner;
};

class Player_Attack_state : public State_Base_Player {
 public:
  using State_Base_Player::State_Base_Player;
  std::string cur_anim;        // the current step's animation
  int attck_id = 0;            // the step being played, 0..2
  bool attack_Comboe = false, tread_attack = false, shoot_Baskball = false;  // openers not built
  float per_attack_offset = 0.5f;  // share of a step after which a press is buffered
  void Enter_state() override;
  void Update_state() override;
  void Exit_state() override;
};

class Player_Ground_state : public State_Base_Player {
 public:
  using State_Base_Player::State_Base_Player;
  void Update_state() override;
};

class Player_Idle_state : public Player_Ground_state {
 public:
  using Player_Ground_state::Player_Ground_state;
  float clear_run_time = 0.3f;  // how long a run request survives while standing
  float Cur_time = 0;
  void Enter_state() override;
  void Update_state() override;
};

class Player_Walk_state : public Player_Ground_state {
 public:
  using Player_Ground_state::Player_Ground_state;
  int Run_Direct = 1;       // facing when the run began
  bool self_Run = false;    // the run animation is on
  float spawn_smoke_cd = 0.3f;
  float last_smoke_time = 0;
  void Enter_state() override;
  void Update_state() override;
  void Exit_state() override;

 private:
  void start_run();
  void spawn_dust();
};

class Player_OnHurt_state : public State_Base_Player {
 public:
  using State_Base_Player::State_Base_Player;
  void Enter_state() override;
  void Update_state() override;
};

class Player_OnGround_state : public State_Base_Player {
 public:
  using State_Base_Player::State_Base_Player;
  void Enter_state() override;
  void Update_state() override;
};

class Player_Dead_state : public State_Base_Player {
 public:
  using State_Base_Player::State_Base_Player;
  void Enter_state() override;
  void Update_state() override;
};

class Player_Speed_State : public State_Base_Player {
 public:
  using State_Base_Player::State_Base_Player;
  void Set_anim(const std::string& spine_an, bool isloop) override {
    State_Base::Set_anim(spine_an, isloop);
  }
  void Enter_state() override;
  void Update_state() override;
};

// The eye laser: plays its animation once; its key fires the beam. It ends
// at the asset's length (not measured) into walking, which passes straight
// on to standing when no direction is held.
class Player_Shoot_state : public State_Base_Player {
 public:
  using State_Base_Player::State_Base_Player;
  void Enter_state() override;
  void Update_state() override;
};

// The card check: its animation loops for the state's length at play rate 1
// (spine_time); its key puts the card-check object down. Then standing.
class Player_Card_Skill_state : public State_Base_Player {
 public:
  using State_Base_Player::State_Base_Player;
  void Set_anim(const std::string& spine_an, bool isloop) override {
    State_Base::Set_anim(spine_an, isloop);
  }
  void Enter_state() override;
  void Update_state() override;
  void Exit_state() override;
};

// The shoe shine: as the card check; its key drops the shoe ahead.
class Player_Shoes_Skill_state : public State_Base_Player {
 public:
  using State_Base_Player::State_Base_Player;
  void Set_anim(const std::string& spine_an, bool isloop) override {
    State_Base::Set_anim(spine_an, isloop);
  }
  void Enter_state() override;
  void Update_state() override;
};
