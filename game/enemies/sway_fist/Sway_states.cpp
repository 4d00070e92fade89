/*
 * Implements the enemy's behaviour as states that hand over to each other through the shared state
 * machine. Walking leads to an attack when the owner's probe succeeds, and a finished attack
 * either chains another punch or returns to walking. The hurt, ground and dead states leave their
 * endings to helpers shared with other enemies. Timers and the dodge direction live in the walk
 * state and survive between walks.
 */
#include "game/enemies/sway_fist/Sway_states.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_2_Manager.hpp"
#include "game/core/ArchiveData_manager.hpp"
#include "game/enemies/Enemy_states.hpp"
#include "game/enemies/sway_fist/Sway_Fist_Control.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/level/Game_Data.hpp"

using T = state_Type_player;

State_base_Saway::State_base_Saway(Sway_Fist_Control* owner, state_Type_player type,
                                   const Spine_Anim_Asset* anim)
    : State_Base(owner, type, anim), Owner(owner) {}

void Walk_state_Sway::Enter_state() {
  State_base_Saway::Enter_state();
  Set_anim(spine_name, true);
  Sway_CD = Owner->sway_cd;
  Sway_Duration = Owner->sway_Duration;
  Sway_Forec = Owner->sway_froce;
}

void Walk_state_Sway::Update_state() {
  if (!SM->Cur_state || SM->Cur_state->state_type != state_type) return;
  find_direct_time -= eng::Time::delta_time();
  if (find_direct_time <= 0) {
    eng::Log::info("ddd");
    // The probe comes before planning. On success the countdown stays at or below zero, so the
    // next walk re-plans on its first update.
    if (Owner->Find_attack_target()) {
      SM->Change_State(Owner->attack_state);
      return;
    }
    find_direct_time = Owner->Find_player_CD;
    Owner->Get_Player_forward_point();
  }
  eng::Vec2 p;
  Game_Data* g = Game_Data::Instance.get();
  // With the default values a dodge holds off walking for about 0.2 s, since the 0.4 runs down
  // twice per frame, and the next one waits until 2 s after the push. In between, the enemy walks
  // even within reach. The countdown stops while the player is out of range.
  if (g && g->Get_Player_point(p) && (p - Owner->position2()).length() < kDodgeRange) {
    float now = eng::Time::time();
    if (now > last_sway_time + Sway_CD) {
      Cur_sway_duration_time = Sway_Duration;
      last_sway_time = now;
      Sway_Dash();
    }
    Cur_sway_duration_time -= eng::Time::delta_time();
    if (Cur_sway_duration_time > 0) return;  // the push carries the body
  }
  Owner->Move(Owner->Cur_Direct, Owner->speed);
}

void Walk_state_Sway::Exit_state() { Owner->zero_Velocity(); }

void Walk_state_Sway::Sway_Dash() {
  float down = id == 1 ? -1.0f : 1.0f;
  id = id == 1 ? 2 : 1;
  if (Owner->rb) Owner->rb->add_force({0, down * Sway_Forec});
}

// Also called directly to chain a punch, so next_attack must be cleared here, or one booking would
// chain without end.
void Attack_state_Sway::Enter_state() {
  State_base_Saway::Enter_state();
  Owner->next_attack = false;
  Owner->Cur_attack_id = eng::Random::gameplay().range(0, 3);
  attack_id = Owner->Cur_attack_id;
  Owner->Cur_attack_type = attck_type::轻攻击_1;
  Set_anim(spine_name, false);
}

void Attack_state_Sway::Update_state() {
  // Only a skeleton is measured; a frame-animated one keeps the asset's length.
  if (Owner->is_spine) Anim_length_latch(false);
  if (Anim_over()) {
    if (Owner->next_attack) {
      Enter_state();  // chain the next punch in place
      return;
    }
    SM->Change_State(Owner->walk_state);
  }
  // A booking needs the cooldown over and the player in the box, and it restarts the cooldown.
  // Testing next_attack first keeps a booked punch from probing again.
  if (Anim_over(0.8f) && !Owner->next_attack && Owner->Find_attack_target())
    Owner->next_attack = true;
}

// With the type back at Null, a strike arriving after this state does no damage, as
// Attack_JustHeight returns early.
void Attack_state_Sway::Exit_state() {
  Owner->Cur_attack_type = attck_type::Null;
  Owner->Cur_attack_id = 0;
}

int Hurt_state_sway::get_random_id() { return Draw_hurt_id(last_anim_id); }

void Hurt_state_sway::Enter_state() {
  State_base_Saway::Enter_state();
  Play_hurt_reaction(*this, *Owner, last_anim_id, true);
}

void Hurt_state_sway::Update_state() { Walk_on_when_over(*this, *Owner); }

void On_Ground_sway::Enter_state() {
  State_base_Saway::Enter_state();
  Set_anim(spine_name, false);
}

void On_Ground_sway::Update_state() {
  Anim_length_latch(false);
  Get_up_or_die_when_over(*this, *Owner);
}

// The music, achievement and room count are handled on entry, before Remove_after_death takes over
// in the updates.
void On_dead_Sway::Enter_state() {
  State_base_Saway::Enter_state();
  if (auto* music = Audio_2_Manager::Instance.get()) music->Recover_Bgm();
  Set_Achievement_if_any(Achievement::摇摆拳王);
  if (auto* b = Bound_Manager::Instance.get()) b->Update_Level_person_Count();
  Set_anim(spine_name, false);
}

void On_dead_Sway::Update_state() { Remove_after_death(*this, *Owner); }
