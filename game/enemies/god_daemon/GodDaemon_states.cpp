/*
 * Drives the god-demon from one state to the next, largely by handing shared enemy helpers the
 * state and its owner. Idle and walk both decide through Seek_player; the attack, hurt and ground
 * states wait on their animation and then leave. The attack state shares its strike type, cooldown
 * stamps and lunge flag with the controller: entry chooses the strike, the update chains or
 * repeats it, and exit clears it. far_Comboe has to be set before the attack is entered, because
 * entry reads and then clears it.
 */
#include "game/enemies/god_daemon/GodDaemon_states.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_Play.hpp"
#include "game/core/ArchiveData_manager.hpp"
#include "game/core/EventManager.hpp"
#include "game/enemies/Enemy_states.hpp"
#include "game/enemies/god_daemon/GodDaemon_Control.hpp"

using T = state_Type_player;

GodDaemon_State_Base::GodDaemon_State_Base(GodDaemon_Control* owner, state_Type_player type,
                                           const Spine_Anim_Asset* anim)
    : State_Base(owner, type, anim), Owner(owner) {}

void GodDeamon_Ground_state::Enter_state() {
  GodDaemon_State_Base::Enter_state();
  Set_anim(spine_name, true);
}

void GodDeamon_Ground_state::Update_state() { Seek_player(*this, *Owner, find_direct_time); }

void GodDaemon_Walk_state::Update_state() {
  GodDeamon_Ground_state::Update_state();
  // The decision above may already have changed the state; moving then would give the new state a
  // walking velocity.
  if (SM->Cur_state == this) Owner->Move(Owner->Cur_Direct, Owner->speed);
}

void GodDaemon_Walk_state::Exit_state() { Owner->zero_Velocity(); }

void GodDaemon_Attack_state::Enter_state() {
  GodDaemon_State_Base::Enter_state();
  if (Owner->audio_play) Owner->audio_play->Play_sigle_audio_CD(Owner->is_Change ? "攻击_2" : "攻击_1");
  if (!Owner->is_Change) {
    // The draw is 0 to 3, while strike types and animation names count from 1: a draw of 2 gives
    // type 3 and the animation ending in _3.
    Owner->Cur_attack_id = eng::Random::gameplay().range(0, 4);
    attack_id = Owner->Cur_attack_id;
    Owner->Cur_attack_type = static_cast<attck_type>(Owner->Cur_attack_id + 1);
    Set_anim("轻攻击_" + std::to_string(Owner->Cur_attack_id + 1), false);
  } else if (far_Comboe) {
    // The lunge opener: its hit is the combo's first (type 2, animation 3).
    Owner->Cur_attack_type = attck_type::轻攻击_2;
    Set_anim("轻攻击_3", false);
  }
  far_Comboe = false;
  Up_Punch = false;
}

void GodDaemon_Attack_state::Update_state() {
  Anim_length_latch(false);
  float now = eng::Time::time();
  if (Owner->is_Change && is_attack_target && Anim_over(0.8f)) {
    if (Owner->Cur_attack_type == attck_type::轻攻击_2) {
      // The opener connected: the second hit starts where it stands.
      last_enter_time = now;
      start_attack_time = 0.06f;
      // Makes Anim_length_latch measure again; otherwise the second hit would be timed by the
      // opener's length.
      set_anim_time = false;
      Owner->Cur_attack_type = attck_type::轻攻击_1;
      Set_anim("轻攻击_2", false);
      Owner->zero_Velocity();
    }
    is_attack_target = false;
  }
  // Until it connects, the lunge tests for the player every third frame.
  if (Owner->Duration_attack && eng::Time::frame_count() % 3 == 0) Owner->Attack_Actiom();
  if (Anim_over()) SM->Change_State(Owner->walk_state);
}

void GodDaemon_Attack_state::Exit_state() {
  Owner->Cur_attack_type = attck_type::Null;
  is_attack_target = false;
  Owner->zero_Velocity();
  float now = eng::Time::time();
  Owner->last_attack_time = now;
  Owner->last_Far_attack_time = now;
  // Left on, the flag would make the next attack test for the player from its first updates.
  Owner->Duration_attack = false;
}

void GodDaemon_Hurt_state::Enter_state() {
  GodDaemon_State_Base::Enter_state();
  Play_hurt_reaction(*this, *Owner, last_anim_id);
}

void GodDaemon_Hurt_state::Update_state() { Walk_on_when_over(*this, *Owner); }

void GodDaemon_OnGround_state::Enter_state() {
  GodDaemon_State_Base::Enter_state();
  Set_anim(spine_name, false);
}

void GodDaemon_OnGround_state::Update_state() {
  // Taken before the latch runs, so the length is logged just in the update that measures it.
  bool measured = set_anim_time;
  Anim_length_latch(false);
  if (!measured && set_anim_time)
    eng::Log::info(spine_name + "_time:" + std::to_string(anim_time));
  Get_up_or_die_when_over(*this, *Owner);
}

void GodDeamon_Dead_state::Enter_state() {
  GodDaemon_State_Base::Enter_state();
  Set_Achievement_if_any(Achievement::一念神魔);
  EventManager::instatnce().InvokEvent("Add_Kill_auHuman_count");
  Set_anim(spine_name, false);
}

void GodDeamon_Dead_state::Update_state() { Remove_after_death(*this, *Owner); }
