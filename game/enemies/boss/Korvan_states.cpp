/*
 * Times the boss's behaviour: idle and walk make the decisions, and the other states play an
 * animation and then hand control on, mostly back to walk. Entering a state picks the animation
 * and, for attacks and skills, the Cur_attack_type that the controller acts on. Leaving it undoes
 * what the move set on the owner, such as Un_Hurt. State objects are reused, so values left from
 * the last visit are reset on entry or exit.
 */
#include "game/enemies/boss/Korvan_states.hpp"

#include <cmath>

#include "engine/anim/players.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/audio/Audio_Play.hpp"
#include "game/enemies/boss/Korvan_Humam_Control.hpp"
#include "game/level/Game_Data.hpp"

using T = state_Type_player;

Korvan_State_base::Korvan_State_base(Korvan_Humam_Control* owner, state_Type_player type,
                                     const Spine_Anim_Asset* anim)
    : State_Base(owner, type, anim), Owner(owner) {}

void Korvan_Ground_state::Update_state() {
  find_direct_time -= eng::Time::delta_time();
  // Idle and walk set the gap on each update, so another value lasts only until the next one.
  Owner->attack_Gap = 1;
  if (Owner->use_shiled()) return;
  if (find_direct_time <= 0) {
    // Returning here leaves the countdown spent, so the next update decides again; the shared
    // skill cooldown then normally lets it go on to plan a path.
    if (Owner->Update_Skill()) return;
    find_direct_time = Owner->Find_player_CD;
    Owner->Get_Player_forward_point();
    SM->Change_State(Owner->Cur_Direct.sq_length() < eng::kEpsilonSq
                         ? static_cast<State_Base*>(Owner->idle_state)
                         : Owner->walk_state);
  }
  // Still runs after a switch to idle or walk above, so planning and attacking can fall in the
  // same update.
  if (Owner->Find_attack_target()) SM->Change_State(Owner->attack_state);
}

void Korvan_Idle_state::Enter_state() {
  Korvan_State_base::Enter_state();
  Set_anim(spine_name, true);
}

void Korvan_walk_state::Enter_state() {
  Korvan_State_base::Enter_state();
  Set_anim(spine_name, true);
}

void Korvan_walk_state::Update_state() {
  Korvan_Ground_state::Update_state();
  // The shared step may have left walk, whose exit stops the body. Moving now would set it going
  // again in the new state.
  if (SM->Cur_state != this) return;
  if (!Owner->Clear_Shoes) {
    Owner->Move(Owner->Cur_Direct, Owner->speed);
    return;
  }
  eng::Transform* shoes = Owner->shoes_trans.get();
  if (!shoes) {
    Owner->Clear_Shoes = false;
    SM->Change_State(this);
    return;
  }
  eng::Vec3 d = shoes->position() - Owner->transform().position();
  float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // While shoes are waiting, they replace the player as the goal, whatever direction was planned.
  Owner->Cur_Direct = len > 1e-5f ? eng::Vec2{d.x / len, d.y / len} : eng::Vec2{0, 0};
  Owner->Move(Owner->Cur_Direct, Owner->speed);
  // Measured in x and y only: an offset of (0.6, 0.6) is about 0.85 and near enough, while (0.8,
  // 0.8) is about 1.13 and is not.
  if (std::hypot(d.x, d.y) < 1) SM->Change_State(Owner->clear_Shoes_State);
}

void Korvan_walk_state::Exit_state() { Owner->zero_Velocity(); }

void Korvan_attack_state::Enter_state() {
  Korvan_State_base::Enter_state();
  if (Owner->audio_play) Owner->audio_play->Play_Ranom_audio_CD("攻击");
  take = false;
  if (near_Comboe) {
    // The draw is 0 or 1, so jab and uppercut are equally likely.
    Up_Punch = eng::Random::gameplay().range(0, 2) == 1;
    Owner->Cur_attack_type = Up_Punch ? attck_type::上勾拳 : attck_type::轻攻击_1;
  } else if (far_Comboe) {
    Owner->Cur_attack_type = attck_type::射击;
  }
  switch (Owner->Cur_attack_type) {
    case attck_type::射击: anim_name = "普攻_2"; break;
    case attck_type::上勾拳: anim_name = "掀桌"; break;
    case attck_type::轻攻击_1: {
      anim_name = spine_name;
      Character* p = Owner->Player();
      if (p && Owner->rb) {
        eng::Vec3 d = p->transform().position() - Owner->transform().position();
        float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        if (len > 1e-5f) Owner->rb->add_force(eng::Vec2{d.x / len, d.y / len} * Owner->attack_2_force);
      }
      break;
    }
    default: break;  // the stomp counter replays the previous animation
  }
  Set_anim(anim_name, false);
}

void Korvan_attack_state::Update_state() {
  // A shield may interrupt the attack; the exit has then already run, so nothing more is done
  // here.
  if (Owner->use_shiled()) return;
  Anim_length_latch(false);
  if (Anim_over()) SM->Change_State(Owner->walk_state);
}

void Korvan_attack_state::Exit_state() {
  Owner->Cur_attack_type = attck_type::Null;
  Owner->Un_Hurt = false;
  is_attack_target = false;
  Owner->zero_Velocity();
  Owner->Duration_attack = false;
  // Cleared so that a stomp counter, which sets neither flag, is not taken for the last strike or
  // card.
  near_Comboe = far_Comboe = false;
  Tread_attack = false;
}

void Korvan_hurt_state::Enter_state() {
  Korvan_State_base::Enter_state();
  int n;
  do {
    n = eng::Random::gameplay().range(1, 5);
  } while (n == last_anim_id);
  last_anim_id = n;
  // Reaction 1 uses the state's own animation; 2 to 4 add their number to the name.
  Set_anim(n == 1 ? spine_name : "受击" + std::to_string(n), false);
  // The boss already faces its attacker, so the minus sign throws it away: with the attacker on
  // the right the force is (-100, 100).
  if (Owner->is_die)
    Owner->On_Tumble({static_cast<float>(Owner->cur_flip) * -100.0f, 100.0f}, true, 2, 0.5f);
}

void Korvan_hurt_state::Update_state() {
  if (SM->Cur_state != this) return;  // thrown by the killing hit
  // Asked before the animation is over, so the boss can strike back in the middle of a hurt
  // reaction.
  if (Owner->Check_On_Tread_skill()) return;
  bool before = set_anim_time;
  Anim_length_latch(false);
  if (!before && set_anim_time) eng::Log::info("hit_state");
  if (Anim_over()) SM->Change_State(Owner->walk_state);
}

void Korvan_Onground_state::Enter_state() {
  Korvan_State_base::Enter_state();
  if (Owner->is_die) {
    SM->Change_State(Owner->Dead_state);
    // Without this return, the lying animation would replace the death animation just started.
    return;
  }
  if (auto* a = Audio_Manager::Instance.get()) a->Play_vxf_audio(Audio_Type::SFX, "受击_击倒大军");
  Set_anim(spine_name, false);
}

void Korvan_Onground_state::Update_state() {
  Anim_length_latch(false);
  if (!Anim_over()) return;
  SM->Change_State(Owner->is_die ? static_cast<State_Base*>(Owner->Dead_state) : Owner->walk_state);
}

void Korvan_Dead_state::Enter_state() {
  Korvan_State_base::Enter_state();
  Set_anim(spine_name, false);
}

void Korvan_Dead_state::Update_state() {
  if (eng::Time::time() <= last_enter_time + spine_time) return;
  if (auto* g = Game_Data::Instance.get()) g->Game_wine();  // only the first call counts
}

void Boss_Skill_state::Enter_state() {
  Korvan_State_base::Enter_state();
  start_anim = false;
  Set_anim(spine_name, false);
  Owner->Cur_attack_type = attck_type::技能;
}

void Boss_Skill_state::Update_state() {
  if (Anim_over()) SM->Change_State(Owner->walk_state);
}

void Boss_Skill_state::Exit_state() {
  // Ends the invulnerability that Skill_Attack_Skill raised before the switch.
  Owner->Un_Hurt = false;
  Owner->Cur_attack_type = attck_type::Null;
}

void Boss_Call_state::Enter_state() {
  Korvan_State_base::Enter_state();
  Set_anim(spine_name, false);
  Owner->Cur_attack_type = attck_type::小弟;
}

void Boss_Call_state::Update_state() {
  if (Anim_over()) SM->Change_State(Owner->walk_state);
}

void Boss_Call_state::Exit_state() {
  Owner->Un_Hurt = false;
  Owner->Cur_attack_type = attck_type::Null;
}

void Boss_Shiled_State::Enter_state() {
  Korvan_State_base::Enter_state();
  start_anim = false;
  Duration = Owner->shiled_Duration;
  if (auto* a = Audio_Manager::Instance.get()) a->Play_vxf_audio(Audio_Type::SFX, "攻击_改花色");
  Set_anim(spine_name, false);
}

void Boss_Shiled_State::Update_state() {
  // Until the raising animation is over, neither the duration runs nor are cards sent back.
  if (!start_anim) {
    if (!Anim_over()) return;
    Set_anim("改花色_循环", false);
    start_anim = true;
  }
  // Runs on both updates of a frame, so a duration of 6 holds for about 3 seconds.
  Duration -= eng::Time::delta_time();
  if (Duration <= 0) SM->Change_State(Owner->walk_state);
  Owner->Return_cards();
}

void Boss_Shiled_State::Exit_state() { Owner->Un_Hurt = false; }

void Boss_Clear_shoes_state::Enter_state() {
  Korvan_State_base::Enter_state();
  Set_anim(spine_name, false);
}

void Boss_Clear_shoes_state::Update_state() {
  // Nothing here removes the shoes; the state waits until the reference is empty and then lets
  // walk follow the player again.
  if (Owner->shoes_trans) return;
  Owner->Clear_Shoes = false;
  SM->Change_State(Owner->walk_state);
}
