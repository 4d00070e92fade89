/*
 * Carries the brawler through walking, punching, reeling, lying and dying. The ground states leave
 * their decisions to Seek_player, and the hurt, lying and dead states leave their endings to
 * shared helpers. The attack state draws a punch, then either restarts itself or returns to
 * walking. It keeps the drawn punch on the owner, where Man_Control reads it to place the trigger
 * and choose the force.
 */
#include "game/enemies/brawler/Man_states.hpp"

#include "engine/core/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_Play.hpp"
#include "game/core/ArchiveData_manager.hpp"
#include "game/enemies/Enemy_states.hpp"
#include "game/enemies/brawler/Man_Control.hpp"
#include "game/level/Bound_Manager.hpp"

using T = state_Type_player;

State_Base_Man::State_Base_Man(Man_Control* owner, state_Type_player type,
                               const Spine_Anim_Asset* anim)
    : State_Base(owner, type, anim), Owner(owner) {}

void Man_Ground_state::Update_state() { Seek_player(*this, *Owner, find_direct_time); }

void Man_Idle_state::Enter_state() {
  State_Base_Man::Enter_state();
  Set_anim(spine_name, true);
}

void Man_Walk_state::Enter_state() {
  State_Base_Man::Enter_state();
  Set_anim(spine_name, true);
}

void Man_Walk_state::Update_state() {
  Man_Ground_state::Update_state();
  // Seeking may just have left this state; moving then would bring back the velocity that
  // Exit_state had zeroed.
  if (SM->Cur_state && SM->Cur_state->state_type == T::walk)
    Owner->Move(Owner->Cur_Direct, Owner->speed);
}

void Man_Walk_state::Exit_state() { Owner->zero_Velocity(); }

void Man_Attack_state::Enter_state() {
  State_Base_Man::Enter_state();
  // A booking can be left over from the last attack, made after its change to walking. Kept, it
  // would chain a punch without a new probe.
  Owner->next_attack = false;
  if (Owner->audio_play) Owner->audio_play->Play_Ranom_audio_CD("攻击");
  Owner->Cur_attack_id = eng::Random::gameplay().range(0, 4);
  attack_id = Owner->Cur_attack_id;
  // The draw starts at 0 and the punches at 1: a draw of 2 gives the enum value 3 and the
  // animation 轻攻击_3.
  Owner->Cur_attack_type = static_cast<attck_type>(Owner->Cur_attack_id + 1);
  Set_anim("轻攻击_" + std::to_string(Owner->Cur_attack_id + 1), false);
}

void Man_Attack_state::Update_state() {
  Anim_length_latch(false);
  if (Anim_over()) {
    if (Owner->next_attack) {
      // Called directly, so Exit_state does not run; it clears the booking and draws again,
      // possibly the same punch.
      Enter_state();  // chain a new punch in place
      return;
    }
    SM->Change_State(Owner->walk_state);
  }
  // Also after the change to walking: a successful probe still stamps the time.
  if (Anim_over(0.8f) && !Owner->next_attack && Owner->Find_attack_target())
    Owner->next_attack = true;
}

void Man_Attack_state::Exit_state() {
  // With Null, a late blow matches no case in Man_Control and deals nothing. The id alone could
  // not show this, as 0 is also a valid draw.
  Owner->Cur_attack_type = attck_type::Null;
  Owner->Cur_attack_id = 0;
}

int Man_Hurt_state::get_random_id() { return Draw_hurt_id(last_anim_id); }

void Man_Hurt_state::Enter_state() {
  State_Base_Man::Enter_state();
  Play_hurt_reaction(*this, *Owner, last_anim_id);
}

void Man_Hurt_state::Update_state() { Walk_on_when_over(*this, *Owner); }

void Man_OnGround_state::Enter_state() {
  State_Base_Man::Enter_state();
  Set_anim(spine_name, false);
}

void Man_OnGround_state::Update_state() {
  Anim_length_latch(false);
  Get_up_or_die_when_over(*this, *Owner);
}

void Man_Dead_state::Enter_state() {
  State_Base_Man::Enter_state();
  Set_Achievement_if_any(Achievement::头顶尖尖);
  // The level's count is told when death begins, not when the body is removed.
  if (auto* b = Bound_Manager::Instance.get()) b->Update_Level_person_Count();
  Set_anim(spine_name, false);
}

void Man_Dead_state::Update_state() { Remove_after_death(*this, *Owner); }
