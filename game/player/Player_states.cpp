/*
 * Implements what the player does in each state: an Enter_state picks the animation and resets the
 * state's data, an Update_state runs per frame and asks SM for the next state when its time is up.
 * The states share data through Owner: is_Run carries a run request from standing into walking,
 * cur_attack_id and next_attack carry the combo, and is_die turns a hit or a fall towards
 * Dead_state. Some states end by the latched animation length, others by the asset's length or
 * spine_time.
 */
#include "game/player/Player_states.hpp"

#include "engine/core/log.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/effects/Spawn_Mananger.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/Input_manager.hpp"
#include "game/player/player_control.hpp"

namespace {

float now() { return eng::Time::time(); }

Input_manager* input() { return Input_manager::Instance.get(); }

// Never returns 0 or less, because Player_Speed_State divides by it.
float skeleton_scale(const player_control* p) {
  float s = p->spine ? p->spine->time_scale() : 1.0f;
  return s > 0 ? s : 1.0f;
}

}  // namespace

State_Base_Player::State_Base_Player(player_control* owner, state_Type_player type,
                                     const Spine_Anim_Asset* anim)
    : State_Base(owner, type, anim), Owner(owner) {}

// --- attack ---------------------------------------------------------------

void Player_Attack_state::Enter_state() {
  // Runs for the first step and again for each chained one. cur_attack_id is only read here, so it
  // must have been advanced before a chained step enters; 0 plays 普攻_1 and sets 轻攻击_1.
  State_Base::Enter_state();
  attck_id = Owner->cur_attack_id;
  Owner->next_attack = Owner->next_Strong = Owner->next_comboe = false;
  // Share of the step before which a press is ignored; with Enbale_Speed the next press is taken
  // earlier.
  per_attack_offset = Owner->Enbale_Speed ? 0.3f : 0.5f;
  static const attck_type kinds[] = {attck_type::轻攻击_1, attck_type::轻攻击_2, attck_type::轻攻击_3};
  if (auto* in = input()) in->set_cur_attack(kinds[attck_id % 3]);
  cur_anim = "普攻_" + std::to_string(attck_id + 1);
  Owner->Attack_anim_action(cur_anim, false, false, attck_type::Null);
}

void Player_Attack_state::Update_state() {
  bool latched = set_anim_time;
  Latch_rule rule;
  rule.divide_by_scale = true;
  rule.animator_speed = true;
  Anim_length_latch(rule);
  if (!latched && set_anim_time && Owner->spine) eng::Log::info(Owner->spine->current_animation());
  if (Anim_over(0.9f) && Owner->next_attack) {
    // Called directly instead of through Change_State, because Exit_state would put cur_attack_id
    // back to 0 and the combo would start over.
    Enter_state();  // chain the next step in place
    return;
  }
  Input_manager* in = input();
  if (Anim_over()) {
    if (in) in->Clear_attack();
    SM->Change_State(Owner->idle_state);
  }
  // In a step of one second with an offset of 0.5, a press at 0.4 is lost, one at 0.6 waits until
  // 0.9, and one at 0.95 chains on the next update.
  if (Anim_over(per_attack_offset) && in && in->Attack && !Owner->next_attack && !Owner->next_Strong) {
    Owner->next_attack = true;
    Owner->next_Strong = Owner->next_comboe = false;
  }
}

void Player_Attack_state::Exit_state() {
  State_Base::Exit_state();
  // However the attack ends, the next one starts at the first step.
  Owner->cur_attack_id = 0;
}

// --- standing and walking --------------------------------------------------

void Player_Ground_state::Update_state() {
  State_Base::Update_state();
  Owner->input_value();
}

void Player_Idle_state::Enter_state() {
  State_Base::Enter_state();
  Cur_time = clear_run_time;
  Set_anim(spine_name, true);
}

void Player_Idle_state::Update_state() {
  Player_Ground_state::Update_state();
  if (!Owner->is_Run) return;
  // The time only runs while a run is requested. If walking begins before it is used up,
  // Player_Walk_state enters with is_Run still set and runs at once.
  Cur_time -= eng::Time::delta_time();
  if (Cur_time < 0) {
    Owner->is_Run = false;
    Cur_time = clear_run_time;
  }
}

void Player_Walk_state::spawn_dust() {
  if (auto* fx = Spawn_Mananger::Instance.get()) {
    // Places the puff behind the player: at x = 3 it appears at 2.8 facing right and at 3.2 facing
    // left.
    eng::Vec3 p = Owner->transform().position() - eng::Vec3{0.2f * Owner->cur_flip, 0, 0};
    fx->Spawn_vxf(p, "smoke_vxf", Owner->cur_flip, true);
  }
  // Set even when no effect manager exists, so the next try also waits for spawn_smoke_cd.
  last_smoke_time = now();
}

void Player_Walk_state::start_run() {
  self_Run = true;
  Run_Direct = Owner->cur_flip;
  Set_anim("奔跑", true);
  spawn_dust();
}

void Player_Walk_state::Enter_state() {
  State_Base::Enter_state();
  if (Owner->is_Run) {
    start_run();
  } else {
    Set_anim(spine_name, true);
    self_Run = false;
  }
}

void Player_Walk_state::Update_state() {
  if (Owner->is_Run) {
    // Catches a run requested in the middle of a walk; self_Run keeps the animation from
    // restarting every frame.
    if (!self_Run) start_run();
    if (now() > last_smoke_time + spawn_smoke_cd) spawn_dust();
    // Running right (1) with an input x of -0.7 gives a negative product and ends the run. Moving
    // straight up or down gives 0 and keeps it.
    if (Owner->cur_input.x * static_cast<float>(Run_Direct) < 0) {  // the stick reversed
      Owner->is_Run = false;
      self_Run = false;
      Set_anim(spine_name, true);
    }
  }
  Player_Ground_state::Update_state();
  // The input step above may have changed the state. Exit_state has then already zeroed the
  // velocity, and moving on from here would act for a state that is over.
  if (!SM->Cur_state || SM->Cur_state->state_type != state_type) return;
  float v = Owner->speed;
  if (Owner->is_Run) {
    // addspeed doubles only the walking speed; a run uses run_speed unchanged.
    v = Owner->run_speed;
  } else if (Game_Data* g = Game_Data::Instance.get(); g && g->addspeed) {
    v = Owner->speed * 2;
  }
  Owner->Move(Owner->cur_input, v);
}

void Player_Walk_state::Exit_state() {
  State_Base::Exit_state();
  Owner->zero_Velocity();
  // A run does not outlive the walk: it has to be requested again.
  Owner->is_Run = false;
}

// --- reactions -------------------------------------------------------------

void Player_OnHurt_state::Enter_state() {
  State_Base::Enter_state();
  // A hit drops the buffered attack, so the combo does not go on after it.
  Owner->next_attack = Owner->next_Strong = Owner->next_comboe = false;
  Set_anim(spine_name, false);
  if (Owner->is_die)  // a lethal hit: thrown backwards, spinning
    Owner->On_Tumble({static_cast<float>(Owner->cur_flip) * -100.0f, 100.0f}, true, 2, 0.5f);
}

void Player_OnHurt_state::Update_state() {
  Anim_length_latch(true);
  if (Anim_over()) SM->Change_State(Owner->idle_state);
}

void Player_OnGround_state::Enter_state() {
  State_Base::Enter_state();
  if (Owner->is_die) {
    SM->Change_State(Owner->Dead_state);
    // Without this return the floor animation would be set after Dead_state had been entered.
    return;
  }
  Set_anim(spine_name, false);
}

void Player_OnGround_state::Update_state() {
  Anim_length_latch(true);
  if (!Anim_over()) return;
  // Tested again because is_die can become true while the player is lying down.
  if (Owner->is_die) {
    SM->Change_State(Owner->Dead_state);
    return;
  }
  if (auto* a = Audio_Manager::Instance.get()) a->Play_vxf_audio(Audio_Type::SFX, "其它_赌神_开牌");
  SM->Change_State(Owner->idle_state);
}

void Player_Dead_state::Enter_state() {
  State_Base::Enter_state();
  Set_anim(spine_name, false);
}

void Player_Dead_state::Update_state() {
  if (!Asset_over()) return;
  // Recover_Action goes first, and when it returns true the defeat is not reported. Nothing here
  // changes the state, so while this state stays current both calls repeat on later updates.
  if (Owner->Recover_Action()) return;
  if (auto* g = Game_Data::Instance.get()) g->player_Dead();
}

void Player_Speed_State::Enter_state() {
  State_Base::Enter_state();
  eng::Log::info("speed");
  Owner->play_Speed_anim = true;
  Set_anim(spine_name, false);
}

void Player_Speed_State::Update_state() {
  // The length is divided by the play rate: 1.2 seconds at a rate of 1.5 end after 0.8.
  if (now() > last_enter_time + spine_time / skeleton_scale(Owner))
    SM->Change_State(Owner->idle_state);
}

// --- skills ----------------------------------------------------------------

void Player_Shoot_state::Enter_state() {
  State_Base::Enter_state();
  Owner->Attack_anim_action(spine_name, false, true, attck_type::射击);
}

void Player_Shoot_state::Update_state() {
  if (Asset_over()) SM->Change_State(Owner->walk_state);
}

void Player_Card_Skill_state::Enter_state() {
  State_Base::Enter_state();
  Set_anim(spine_name, true);
}

void Player_Card_Skill_state::Update_state() {
  // Not divided by the play rate, unlike the speed animation: a faster skeleton loops more often
  // but the state lasts as long.
  if (now() > last_enter_time + spine_time) SM->Change_State(Owner->idle_state);
}

void Player_Card_Skill_state::Exit_state() { eng::Log::info("exkt)cad"); }

void Player_Shoes_Skill_state::Enter_state() {
  State_Base::Enter_state();
  Set_anim(spine_name, true);
}

void Player_Shoes_Skill_state::Update_state() {
  if (now() > last_enter_time + spine_time) SM->Change_State(Owner->idle_state);
}
