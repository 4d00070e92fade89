#include "game/enemies/brawler/Man_states.hpp"

#include "engine/core/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_Play.hpp"
#include "game/core/ArchiveData_manager.hpp"
#include "game/enemies/brawler/Man_Control.hpp"
#include "game/level/Bound_Manager.hpp"

using T = state_Type_player;

State_Base_Man::State_Base_Man(Man_Control* owner, state_Type_player type,
                               const Spine_Anim_Asset* anim)
    : State_Base(owner, type, anim), Owner(owner) {}

void Man_Ground_state::Update_state() {
  find_direct_time -= eng::Time::delta_time();
  if (find_direct_time > 0) return;
  if (Owner->Find_attack_target()) {
    SM->Change_State(Owner->attack_state);
    return;
  }
  find_direct_time = Owner->Find_player_CD;
  Owner->Get_Player_forward_point();
  if (Owner->Cur_Direct.sq_length() < eng::kEpsilonSq)
    SM->Change_State(Owner->idle_state);
  else
    SM->Change_State(Owner->walk_state);
}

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
  if (SM->Cur_state && SM->Cur_state->state_type == T::walk)
    Owner->Move(Owner->Cur_Direct, Owner->speed);
}

void Man_Walk_state::Exit_state() { Owner->zero_Velocity(); }

void Man_Attack_state::Enter_state() {
  State_Base_Man::Enter_state();
  Owner->next_attack = false;
  if (Owner->audio_play) Owner->audio_play->Play_Ranom_audio_CD("攻击");
  Owner->Cur_attack_id = eng::Random::gameplay().range(0, 4);
  attack_id = Owner->Cur_attack_id;
  Owner->Cur_attack_type = static_cast<attck_type>(Owner->Cur_attack_id + 1);
  Set_anim("轻攻击_" + std::to_string(Owner->Cur_attack_id + 1), false);
}

void Man_Attack_state::Update_state() {
  Anim_length_latch(false);
  if (Anim_over()) {
    if (Owner->next_attack) {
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
  Owner->Cur_attack_type = attck_type::Null;
  Owner->Cur_attack_id = 0;
}

int Man_Hurt_state::get_random_id() {
  int n;
  do {
    n = eng::Random::gameplay().range(1, 5);
  } while (n == last_anim_id);
  return n;
}

void Man_Hurt_state::Enter_state() {
  State_Base_Man::Enter_state();
  Owner->next_attack = false;
  last_anim_id = get_random_id();
  Set_anim("受击_" + std::to_string(last_anim_id), false);
  // A killing hit: the body flies away from the attacker it just turned to.
  if (Owner->is_die)
    Owner->On_Tumble({static_cast<float>(Owner->cur_flip) * -100.0f, 100.0f}, true, 2, 0.5f);
}

void Man_Hurt_state::Update_state() {
  Anim_length_latch(false);
  if (Anim_over()) SM->Change_State(Owner->walk_state);
}

void Man_OnGround_state::Enter_state() {
  State_Base_Man::Enter_state();
  Set_anim(spine_name, false);
}

void Man_OnGround_state::Update_state() {
  Anim_length_latch(false);
  if (!Anim_over()) return;
  SM->Change_State(Owner->is_die ? static_cast<State_Base*>(Owner->dead_state) : Owner->walk_state);
}

void Man_Dead_state::Enter_state() {
  State_Base_Man::Enter_state();
  Set_Achievement_if_any(Achievement::头顶尖尖);
  if (auto* b = Bound_Manager::Instance.get()) b->Update_Level_person_Count();
  Set_anim(spine_name, false);
}

void Man_Dead_state::Update_state() {
  if (eng::Time::time() > last_enter_time + spine_time && !Owner->destroying())
    eng::destroy(&Owner->game_object());
}
