/*
 * Runs a melee enemy as a Character with a state machine. awake builds the states and starts
 * walking, and the states call back here to aim, to probe for the player and to move.
 * Find_attack_target decides whether a punch may start; Attack_Actiom, registered through
 * ENG_METHOD, is the moment of the blow and places the trigger before testing it.
 * Attack_JustHeight then turns a contact into damage and knock-back according to Cur_attack_type,
 * which the attack state sets and clears.
 */
#include "game/enemies/brawler/Man_Control.hpp"

#include "game/core/Settings.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/audio/Audio_Play.hpp"
#include "game/characters/Attack_Trigger.hpp"
#include "game/enemies/Enemy_moves.hpp"
#include "game/enemies/brawler/Man_states.hpp"

ENG_REGISTER_COMPONENT(Man_Control);
ENG_METHOD(Man_Control, Attack_Actiom);

using T = state_Type_player;

Man_Control::Man_Control() = default;
Man_Control::~Man_Control() = default;

void Man_Control::visit_fields(eng::FieldVisitor& v) {
  Character::visit_fields(v);
  v.field("Find_player_CD", Find_player_CD);
  v.field("attack_Gap", attack_Gap);
  v.field("attack_Cd", attack_Cd);
}

void Man_Control::awake() {
  // The facing is used as a sign: it multiplies the knock-back forces below, so 1 throws towards
  // positive x.
  cur_flip = 1;
  last_attack_time = eng::Time::time();  // no punch during the first attack_Cd
  inite_Component();
  Inite_state();
}

void Man_Control::Inite_state() {
  Character::Inite_state();
  // Cleared first, so a repeated call builds the set anew; every state pointer is reassigned right
  // after.
  clear_states();
  idle_state = make_state<Man_Idle_state>(this, T::idle, Get_state_anim(T::idle));
  walk_state = make_state<Man_Walk_state>(this, T::walk, Get_state_anim(T::walk));
  attack_state = make_state<Man_Attack_state>(this, T::attack, Get_state_anim(T::attack));
  hurt_state = make_state<Man_Hurt_state>(this, T::Hurt, Get_state_anim(T::Hurt));
  onground_state =
      make_state<Man_OnGround_state>(this, T::OnGround, Get_state_anim(T::OnGround));
  Tumble_state = make_state<Man_Tumble_state<Man_Control>>(this, T::Tumble, Get_state_anim(T::Tumble));
  dead_state = make_state<Man_Dead_state>(this, T::dead, Get_state_anim(T::dead));
  // Started last, when the states that walking can lead to exist.
  SM.inite_state(walk_state);
}

void Man_Control::Update_action() {
  Character::Update_action();
  if (SM.Cur_state) SM.Cur_state->Update_state();  // the second update of this frame
}

eng::Collider2D* Man_Control::Attack_box_hit() const { return Player_in_attack_box(*this); }

// The time is stamped only on success, so a probe that finds nobody costs no waiting. If the
// settings leave attack_Cd at 1.2, a success at 10.0 blocks further ones until after 11.2.
bool Man_Control::Find_attack_target() {
  if (eng::Time::time() <= last_attack_time + Settings::current().enemy_cooldown(attack_Cd)) return false;
  if (!Attack_box_hit()) return false;
  last_attack_time = eng::Time::time();
  eng::Log::info("find_player");
  return true;
}

void Man_Control::Get_Player_forward_point() { Aim_beside_player(*this, attack_Gap); }

void Man_Control::Set_attack_rage() {
  if (!at) return;
  switch (Cur_attack_type) {
    case attck_type::轻攻击_1: at->offset = {0.9f, 1.1f}; break;
    case attck_type::轻攻击_2:
    case attck_type::轻攻击_3: at->offset = {0.9f, 0.8f}; break;
    case attck_type::轻攻击_4: at->offset = {0.7f, 0.8f}; break;
    default: break;
  }
}

void Man_Control::Attack_Actiom() {
  Character::Attack_Actiom();
  // Must come before Check_Player, or the test would use the offset of an earlier punch.
  Set_attack_rage();
  if (auto* a = Audio_Manager::Instance.get()) a->Play_Random_auido("空挥");
  if (at) at->Check_Player();
}

void Man_Control::Attack_JustHeight(std::vector<Character*>& characters) {
  if (!Attack_box_hit() || characters.empty()) return;
  Character* target = characters.front();
  if (target->Cur_state == T::OnGround) return;  // a player lying down is not hit
  // Turns the forces with the facing: the second punch thrown with cur_flip -1 gives an x force of
  // -120. The first punch hurts without a launch.
  float f = static_cast<float>(cur_flip);
  switch (Cur_attack_type) {
    case attck_type::轻攻击_1:
      target->On_hurt(20, position2(), {0, 0}, 2, false);
      break;
    case attck_type::轻攻击_2:
      target->On_hurt(20, position2(), {0, 0}, 2, false);
      target->On_Tumble({f * 120, gravity_scale * 160}, false, 4, 0.5f);
      break;
    case attck_type::轻攻击_3:
    case attck_type::轻攻击_4:
      target->On_hurt(20, position2(), {0, 0}, 2, false);
      target->On_Tumble({f * 250, gravity_scale * 80}, false, 4, 0.5f);
      break;
    default: break;
  }
}

void Man_Control::On_hurt(int dmg, eng::Vec2 attacker_point, eng::Vec2 Impact, int hit_count,
                          bool is_player) {
  // Not asked again after the base call, so the blow that kills still gets its reaction and push.
  if (is_die) return;
  Character::On_hurt(dmg, attacker_point, Impact, hit_count, is_player);
  if (audio_play) audio_play->Play_Ranom_audio_CD("受击");
  Show_enemy_hit(*this, attacker_point, is_player, Impact.sq_length() >= eng::kEpsilonSq);
  if (SM.Cur_state && SM.Cur_state->state_type == T::Tumble) return;  // a flight goes on
  SM.Change_State(hurt_state);
  // The push follows the state change because leaving the walk state zeroes the velocity.
  Push_by_impact(*this, Impact);
}

void Man_Control::On_Tread(eng::Vec2 attacker_point) {
  if (is_die) return;
  Character::On_Tread(attacker_point);
  // Stamped on while lying, the body hops backwards: facing 1 gives the force (-50, 50).
  if (SM.Cur_state == onground_state)
    On_Tumble({static_cast<float>(cur_flip) * -50.0f, 50.0f}, false, 2, 0.5f);
}

void Man_Control::On_Tumble(eng::Vec2 Fly_Force, bool isRotate, int hit_count,
                            float reduce_number) {
  // A dead fighter can be launched only out of the hurt state, so a killing blow may still throw
  // it.
  if (is_die && Cur_state != T::Hurt) return;
  Character::On_Tumble(Fly_Force, isRotate, hit_count, reduce_number);
  Tumble_state->Launch(Fly_Force, isRotate, hit_count, reduce_number);
}
