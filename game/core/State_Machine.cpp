/*
 * Switches a fighter from one state to the next, running the exit and enter hooks in order, and
 * supplies state names and an animation timer.
 */
#include "game/core/State_Machine.hpp"

#include "engine/time/time.hpp"

const char* to_string(state_Type_player t) {
  static const char* names[] = {
      "idle",        "walk",         "attack",      "strong",     "run",
      "runattack",   "runstrong",    "Hurt",        "Take_walk",  "Take_Idle",
      "OnTake",      "take_walk_state", "takestrong", "Tumble",   "OnGround",
      "take_attack", "take_hurt",    "Put_Up",      "shoot",      "skill",
      "health",      "light_attack", "dead",        "speed_skill", "Skill_Card",
      "Skill_Shoes", "clear_shoes",  "boss_shiled", "Boss_call"};
  // The names are in enum order, so a new state needs its name at the same position; a value
  // outside the table gives "?".
  auto i = static_cast<int>(t);
  return i >= 0 && i < static_cast<int>(sizeof(names) / sizeof(names[0])) ? names[i] : "?";
}

bool State_Base::Anim_over(float fraction) const {
  return eng::Time::time() > last_enter_time + anim_time * fraction;
}

// Replaces the current state without calling its Exit_state.
void State_Machine::inite_state(State_Base* state) {
  Cur_state = state;
  if (state) state->Enter_state();
}

void State_Machine::Change_State(State_Base* state) {
  if (!state) return;
  State_Base* cur = Cur_state;
  // Types, not objects, decide: only a Hurt state may be re-entered.
  if (cur && cur->state_type != state_Type_player::Hurt && cur->state_type == state->state_type)
    return;
  if (cur) cur->Exit_state();
  // Set before Enter_state, so a Change_State made while entering exits this state and not the old
  // one again.
  Cur_state = state;
  state->Enter_state();
}
