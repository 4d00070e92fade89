#pragma once
// The minion's states. Walking carries every decision through the behaviour
// mode picked on entry; the rest are reactions that end back in walking
// (the knockdown is Tumble_state_baby, shared with the throw hooks).
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "game/core/State_Machine.hpp"

class Baby_control;

class Baby_state_base : public State_Base {
 public:
  Baby_state_base(Baby_control* owner, state_Type_player type, const Spine_Anim_Asset* anim);
  Baby_control* Owner;
  void Enter_state() override { State_Base::Enter_state(); }
  void Update_state() override {}
  void Exit_state() override {}
};

class Ground_state_baby : public Baby_state_base {
 public:
  using Baby_state_base::Baby_state_base;
};

class Walk_state_baby : public Ground_state_baby {
 public:
  using Ground_state_baby::Ground_state_baby;
  using Mode = void (Walk_state_baby::*)();

  eng::Vec2 walk_dirct;       // wandering direction (not normalised)
  bool inite_direct = false;  // the first wandering direction points away from the player
  Mode walk_action = nullptr; // the behaviour mode chosen at entry

  void Enter_state() override;
  void Update_state() override;
  void Exit_state() override;

  void nor_Baby_action();      // wander, turning off walls (followers without a boss)
  void fight_Baby_action();    // approach and strike
  void Shoot_Baby_action();    // approach to the stand-off and throw
  void Clear_Shoes_action();   // walk to the player's shoe lure
  void follower_baby_action(); // walk to the boss, apart from the other followers
  // The wall turn: always one of the four diagonals, away from the wall.
  eng::Vec2 Get_newdirect(eng::Vec2 obstacl_point) const;

 private:
  void walk_along(eng::Vec2 direction);
};

class Attack_Bayb_state : public Baby_state_base {
 public:
  using Baby_state_base::Baby_state_base;
  void Enter_state() override;
  void Update_state() override;
};

class Shoot_State_Baby : public Baby_state_base {
 public:
  using Baby_state_base::Baby_state_base;
  void Enter_state() override;
  void Update_state() override;
};

class Hit_state_baby : public Baby_state_base {
 public:
  using Baby_state_base::Baby_state_base;
  int last_anim_id = 0;  // the last reaction's number; the next one differs
  int get_random_id();
  void Enter_state() override;
  void Update_state() override;
};

class OnGround_state_baby : public Baby_state_base {
 public:
  using Baby_state_base::Baby_state_base;
  float Onground_time = 0;  // seconds left on the floor
  void Enter_state() override;
  void Update_state() override;
};

class Dead_state_baby : public Baby_state_base {
 public:
  using Baby_state_base::Baby_state_base;
  void Enter_state() override;
  void Update_state() override;
};

class Clear_Shoes_Baby_state : public Baby_state_base {
 public:
  using Baby_state_base::Baby_state_base;
  void Enter_state() override;
  void Update_state() override;
};

class Baby_Take_car_state : public Baby_state_base {
 public:
  using Baby_state_base::Baby_state_base;
  void Enter_state() override;
};

// A marker scene data may carry; it does nothing.
class Baby_Attack_state : public eng::Behaviour {
  ENG_COMPONENT(Baby_Attack_state)
};
