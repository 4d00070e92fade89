#pragma once
// The state machine every fighter runs on, and the state base (its parts that
// read the owner fighter are in game/characters/Character_State_Base.cpp).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/fields.hpp"

class Character;
namespace eng {
class SkeletonPlayer;
class FramePlayer;
class Rigidbody2D;
}  // namespace eng

enum class state_Type_player : int32_t {
  idle = 0, walk = 1, attack = 2, strong = 3, run = 4, runattack = 5, runstrong = 6, Hurt = 7,
  Take_walk = 8, Take_Idle = 9, OnTake = 10, take_walk_state = 11, takestrong = 12, Tumble = 13,
  OnGround = 14, take_attack = 15, take_hurt = 16, Put_Up = 17, shoot = 18, skill = 19,
  health = 20, light_attack = 21, dead = 22, speed_skill = 23, Skill_Card = 24,
  Skill_Shoes = 25, clear_shoes = 26, boss_shiled = 27, Boss_call = 28,
};
const char* to_string(state_Type_player t);

// A skeletal animation as the states see it: a name and a duration.
struct Spine_Anim_Asset {
  std::string name;
  float duration = 0;
};

class State_Machine;

class State_Base {
 public:
  // (owner, type): the knockdown family's form.
  State_Base(Character* owner, state_Type_player type);
  // (owner, type, anim): fighters' states, with the asset of their own type.
  State_Base(Character* owner, state_Type_player type, const Spine_Anim_Asset* anim);
  virtual ~State_Base() = default;

  eng::FramePlayer* an = nullptr;
  eng::SkeletonPlayer* spine = nullptr;
  eng::Rigidbody2D* rb = nullptr;
  State_Machine* SM = nullptr;
  std::string spine_name;
  float anim_time = 0;
  float spine_time = 0;
  state_Type_player state_type = state_Type_player::idle;
  bool set_anim_time = false;
  float start_attack_time = 0;
  Character* character = nullptr;
  float last_enter_time = 0;

  virtual void Set_anim(const std::string& spine_an, bool isloop);
  virtual void Enter_state();
  virtual void Update_state() {}
  virtual void Exit_state() {}

  // How a state's animation-length latch measures.
  struct Latch_rule {
    bool divide_by_scale = false;  // the player's states: the length ÷ the skeleton's time scale
    bool animator_speed = false;   // the frame fallback: the clip length × the animator's speed
    // Measure this animation of the skeleton data rather than the one playing
    // (the boss's attack measures the attack it replays, whose name is empty
    // before its first attack: that measures nothing).
    std::optional<std::string> animation;
  };
  // The animation-length latch: call at the start of an update. 0.06 s
  // after entry it measures the animation once; an empty or unknown
  // animation keeps the asset's duration. divide_by_scale is the player's
  // rule (its states divide by the skeleton's time scale).
  void Anim_length_latch(bool divide_by_scale);
  void Anim_length_latch(const Latch_rule& rule);
  // Game time past last_enter_time + anim_time × fraction.
  bool Anim_over(float fraction = 1.0f) const;
  // For states that never measure: game time past last_enter_time + the
  // asset's duration (anim_time from construction) ÷ the skeleton's time
  // scale now, so the speed buff shortens them as it speeds the animation.
  bool Asset_over() const;
};

class State_Machine {
 public:
  State_Base* Cur_state = nullptr;
  void inite_state(State_Base* state);
  void Change_State(State_Base* state);
};
