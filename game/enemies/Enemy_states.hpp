#pragma once
// State steps the street fighters' families share (brawler, swing-fist,
// god-demon). Each family keeps its own state classes; these are the bodies
// that read the same in all of them. O is the controller type: it has the
// states and fields the step names.
#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/core/State_Machine.hpp"
#include "game/enemies/Enemy_moves.hpp"

// The seeking decision of idle and walk: every Find_player_CD of countdown
// it attacks when the probe says so (leaving the countdown spent, so it
// decides again as soon as it is back), else plans its approach and idles
// without a direction or walks.
template <class O>
void Seek_player(State_Base& s, O& owner, float& find_direct_time) {
  find_direct_time -= eng::Time::delta_time();
  if (find_direct_time > 0) return;
  if (owner.Find_attack_target()) {
    s.SM->Change_State(owner.attack_state);
    return;
  }
  find_direct_time = owner.Find_player_CD;
  owner.Get_Player_forward_point();
  if (owner.Cur_Direct.sq_length() < eng::kEpsilonSq)
    s.SM->Change_State(owner.idle_state);
  else
    s.SM->Change_State(owner.walk_state);
}

// The hurt entry after the base entry: a reaction other than the last one
// (written to the log first when asked), and for a killing hit the throw
// away from the attacker it just turned to.
template <class O>
void Play_hurt_reaction(State_Base& s, O& owner, int& last_anim_id, bool log_it = false) {
  owner.next_attack = false;
  last_anim_id = Draw_hurt_id(last_anim_id);
  if (log_it) eng::Log::info(s.spine_name + "_" + std::to_string(last_anim_id));
  s.Set_anim("受击_" + std::to_string(last_anim_id), false);
  if (owner.is_die)
    owner.On_Tumble({static_cast<float>(owner.cur_flip) * -100.0f, 100.0f}, true, 2, 0.5f);
}

// The hurt and on-ground updates: once the animation is over, walk on, or
// (on the floor, dead) go to the dead state.
template <class O>
void Walk_on_when_over(State_Base& s, O& owner) {
  s.Anim_length_latch(false);
  if (s.Anim_over()) s.SM->Change_State(owner.walk_state);
}
template <class O>
void Get_up_or_die_when_over(State_Base& s, O& owner) {
  if (!s.Anim_over()) return;
  s.SM->Change_State(owner.is_die ? static_cast<State_Base*>(owner.dead_state) : owner.walk_state);
}

// The dead update: the body goes once its death animation has played.
template <class O>
void Remove_after_death(const State_Base& s, O& owner) {
  if (eng::Time::time() > s.last_enter_time + s.spine_time && !owner.destroying())
    eng::destroy(&owner.game_object());
}
