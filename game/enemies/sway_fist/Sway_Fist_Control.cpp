/*
 * Drives one enemy through a state machine that starts in walking and switches to punching, hurt,
 * lying, flying and dead states. The walk and attack states ask it whether a punch may start, and
 * Attack_Actiom then places the hit box and runs the check, while Attack_JustHeight applies the
 * blow. Hits taken arrive through On_hurt, On_Tread and On_Tumble, which call the base class first
 * and then pick the reaction.
 */
#include "game/enemies/sway_fist/Sway_Fist_Control.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "game/core/Settings.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/characters/Attack_Trigger.hpp"
#include "game/enemies/Enemy_moves.hpp"
#include "game/enemies/sway_fist/Sway_states.hpp"

ENG_REGISTER_COMPONENT(Sway_Fist_Control);
ENG_METHOD(Sway_Fist_Control, Attack_Actiom);

using T = state_Type_player;

Sway_Fist_Control::Sway_Fist_Control() = default;
Sway_Fist_Control::~Sway_Fist_Control() = default;

void Sway_Fist_Control::visit_fields(eng::FieldVisitor& v) {
  Character::visit_fields(v);
  v.field("Find_player_CD", Find_player_CD);
  v.field("attack_Gap", attack_Gap);
  v.field("attack_Cd", attack_Cd);
  v.field("sway_cd", sway_cd);
  v.field("sway_Duration", sway_Duration);
  v.field("sway_froce", sway_froce);
}

void Sway_Fist_Control::awake() {
  cur_flip = 1;
  last_attack_time = eng::Time::time();  // no punch during the first attack_Cd
  inite_Component();
  Inite_state();
}

void Sway_Fist_Control::Inite_state() {
  Character::Inite_state();
  clear_states();
  walk_state = make_state<Walk_state_Sway>(this, T::walk, Get_state_anim(T::walk));
  attack_state = make_state<Attack_state_Sway>(this, T::attack, Get_state_anim(T::attack));
  hurt_state = make_state<Hurt_state_sway>(this, T::Hurt, Get_state_anim(T::Hurt));
  onground_state = make_state<On_Ground_sway>(this, T::OnGround, Get_state_anim(T::OnGround));
  tumble_state = make_state<Tumble_state_sway<Sway_Fist_Control>>(this, T::Tumble,
                                                                   Get_state_anim(T::Tumble));
  dead_state = make_state<On_dead_Sway>(this, T::dead, Get_state_anim(T::dead));
  // Walking starts last because its update can switch to attack_state, so the other state pointers
  // must already be set.
  SM.inite_state(walk_state);
}

// Countdowns that subtract delta_time in a state lose it twice per frame, so a sway_Duration of
// 0.4 lasts about 0.2 s. Cooldowns compared with Time::time(), such as attack_Cd, are not
// shortened.
void Sway_Fist_Control::Update_action() {
  Character::Update_action();
  if (SM.Cur_state) SM.Cur_state->Update_state();  // the second update of this frame
}

// A successful call also starts the cooldown, so call it only when a punch will follow. A probe
// that misses the player leaves last_attack_time alone and can be repeated at once.
bool Sway_Fist_Control::Find_attack_target() {
  if (eng::Time::time() <= last_attack_time + Settings::current().enemy_cooldown(attack_Cd)) return false;
  if (!Player_in_attack_box(*this)) return false;
  last_attack_time = eng::Time::time();
  eng::Log::info("find_player");
  return true;
}

void Sway_Fist_Control::Get_Player_forward_point() {
  if (Aim_beside_player(*this, attack_Gap)) eng::Log::info("find_play");
}

void Sway_Fist_Control::Set_attack_rage() {
  if (at && Cur_attack_type == attck_type::轻攻击_1) at->offset = {0.9f, 1.1f};
}

void Sway_Fist_Control::Attack_Actiom() {
  // The offset has to be set before Check_Player, which would otherwise test the box at its
  // previous place.
  Set_attack_rage();
  if (auto* a = Audio_Manager::Instance.get()) a->Play_Random_auido("空挥");
  if (at) at->Check_Player();
}

void Sway_Fist_Control::Attack_JustHeight(std::vector<Character*>& characters) {
  if (!Player_in_attack_box(*this) || characters.empty()) return;
  Character* target = characters.front();
  if (target->Cur_state == T::OnGround) return;  // a player lying down is not hit
  if (Cur_attack_type != attck_type::轻攻击_1) return;
  // The one punch: every hit that lands knocks the player down.
  target->On_hurt(20, position2(), {0, 0}, 2, false);
  // On_hurt above carries no impulse, so the throw comes from here: cur_flip 1 gives 120 along x,
  // -1 gives -120, and the lift is 80 at a gravity_scale of 1.
  target->On_Tumble({static_cast<float>(cur_flip) * 120, gravity_scale * 80}, false, 4, 0.5f);
}

void Sway_Fist_Control::On_hurt(int dmg, eng::Vec2 attacker_point, eng::Vec2 Impact,
                                int hit_count, bool is_player) {
  if (is_die) return;
  Character::On_hurt(dmg, attacker_point, Impact, hit_count, is_player);
  Show_enemy_hit(*this, attacker_point, is_player, Impact.sq_length() >= eng::kEpsilonSq);
  if (Cur_state == T::Tumble) return;  // a flight goes on
  // The push comes after the state change because leaving the walk zeroes the velocity, which
  // could cancel an earlier push.
  SM.Change_State(hurt_state);
  Push_by_impact(*this, Impact);
}

// Only a body on the ground is thrown by a tread, against its facing: cur_flip 1 gives (-50, 50).
void Sway_Fist_Control::On_Tread(eng::Vec2 attacker_point) {
  if (is_die) return;
  Character::On_Tread(attacker_point);
  if (SM.Cur_state == onground_state)
    On_Tumble({static_cast<float>(cur_flip) * -50.0f, 50.0f}, false, 2, 0.5f);
}

void Sway_Fist_Control::On_Tumble(eng::Vec2 Fly_Force, bool isRotate, int hit_count,
                                  float reduce_number) {
  if (is_die && Cur_state != T::Hurt) return;  // a dead body flies only from its hurt state
  Character::On_Tumble(Fly_Force, isRotate, hit_count, reduce_number);
  tumble_state->Launch(Fly_Force, isRotate, hit_count, reduce_number);
}
