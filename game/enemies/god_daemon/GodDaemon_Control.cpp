/*
 * Runs a melee enemy that changes once into a faster second form. awake builds the states and
 * starts walking; Find_attack_target allows an attack, using a separate clock for each form.
 * Attack_Actiom is the moment of the blow and Attack_JustHeight applies its result, both choosing
 * by Cur_attack_type. Duration_attack links them: the second form's lunge sets it and a connecting
 * hit clears it. On_hurt drives the change of form through change_Body.
 */
#include "game/enemies/god_daemon/GodDaemon_Control.hpp"

#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "game/core/Settings.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/audio/Audio_Play.hpp"
#include "game/characters/Attack_Trigger.hpp"
#include "game/enemies/Enemy_moves.hpp"
#include "game/enemies/god_daemon/GodDaemon_states.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/player_control.hpp"

ENG_REGISTER_COMPONENT(GodDaemon_Control);
ENG_METHOD(GodDaemon_Control, Attack_Actiom);

using T = state_Type_player;

namespace {
// Gives the name for the log; a value missing from the table comes out as its number, so 7 would
// give "7".
std::string attack_type_name(attck_type t) {
  for (const auto& [name, value] : eng::EnumNames<attck_type>::table())
    if (value == t) return name;
  return std::to_string(static_cast<int>(t));
}
}  // namespace

GodDaemon_Control::GodDaemon_Control() = default;
GodDaemon_Control::~GodDaemon_Control() = default;

void GodDaemon_Control::visit_fields(eng::FieldVisitor& v) {
  Character::visit_fields(v);
  v.field("Find_player_CD", Find_player_CD);
  v.field("attack_Gap", attack_Gap);
  v.field("attack_Cd", attack_Cd);
  v.field("attack_2_force", attack_2_force);
  v.field("Comboe_far_CD", Comboe_far_CD);
}

void GodDaemon_Control::awake() {
  cur_flip = 1;
  last_attack_time = eng::Time::time();  // no punch during the first attack_Cd
  inite_Component();
  Inite_state();
}

void GodDaemon_Control::Inite_state() {
  Character::Inite_state();
  // Emptied before the rebuild, so a repeated call does not add to the old set; the machine is
  // started last, when all the states exist.
  clear_states();
  idle_state = make_state<GodDaemon_Idel_state>(this, T::idle, Get_state_anim(T::idle));
  walk_state = make_state<GodDaemon_Walk_state>(this, T::walk, Get_state_anim(T::walk));
  attack_state = make_state<GodDaemon_Attack_state>(this, T::attack, Get_state_anim(T::attack));
  hurt_state = make_state<GodDaemon_Hurt_state>(this, T::Hurt, Get_state_anim(T::Hurt));
  Tumble_state = make_state<GodDaemon_Tumble_state<GodDaemon_Control>>(this, T::Tumble,
                                                                       Get_state_anim(T::Tumble));
  onground_state =
      make_state<GodDaemon_OnGround_state>(this, T::OnGround, Get_state_anim(T::OnGround));
  dead_state = make_state<GodDeamon_Dead_state>(this, T::dead, Get_state_anim(T::dead));
  SM.inite_state(walk_state);
}

void GodDaemon_Control::Update_action() {
  Character::Update_action();
  if (SM.Cur_state) SM.Cur_state->Update_state();  // the second update of this frame
}

void GodDaemon_Control::Get_Player_forward_point() { Aim_beside_player(*this, attack_Gap); }

bool GodDaemon_Control::Find_attack_target() {
  Game_Data* g = Game_Data::Instance.get();
  player_control* p = g ? g->Player.get() : nullptr;
  // Refused before either clock is stamped, so waiting for the player to get up uses no cooldown.
  if (!p || p->Cur_state == T::OnGround) return false;  // no target, or one lying down
  float now = eng::Time::time();
  if (is_Change) {
    // The second form has its own clock, so a punch stamped in the first form does not delay it.
    // As below, a failed probe leaves the clock alone.
    if (now <= last_Far_attack_time + Settings::current().enemy_cooldown(Comboe_far_CD) || !Player_in_attack_box(*this)) return false;
    last_Far_attack_time = now;
    // Marked on the attack state itself, because the caller learns only true or false.
    attack_state->far_Comboe = true;
    return true;
  }
  if (now <= last_attack_time + Settings::current().enemy_cooldown(attack_Cd) || !Player_in_attack_box(*this)) return false;
  last_attack_time = now;
  return true;
}

void GodDaemon_Control::Attack_Actiom() {
  eng::Log::info(attack_type_name(Cur_attack_type));
  // Repeated tests of one lunge arrive with the flag set and stay silent, so the swing is heard
  // once.
  if (!Duration_attack)
    if (auto* a = Audio_Manager::Instance.get()) a->Play_Random_auido("空挥");
  if (at) {
    switch (Cur_attack_type) {
      case attck_type::轻攻击_1: at->offset = {0.9f, 1.1f}; break;
      case attck_type::轻攻击_2:
      case attck_type::轻攻击_3: at->offset = {0.5f, 0.8f}; break;
      case attck_type::轻攻击_4: at->offset = {0.7f, 0.8f}; break;
      default: break;
    }
  }
  // The second form's opener lunges at the player, once; its hit test then
  // repeats every third frame (the attack state) until it connects.
  if (is_Change && !Duration_attack && Cur_attack_type == attck_type::轻攻击_2) {
    eng::Vec2 p;
    if (Game_Data* g = Game_Data::Instance.get(); g && g->Get_Player_point(p)) {
      // z repeats the floor y, so the player's point is comparable with a transform position. With
      // the player 3 to the right and no other difference, d is (3, 0, 0) and the whole
      // attack_2_force goes along x.
      eng::Vec3 d = eng::Vec3{p.x, p.y, p.y} - transform().position();
      float len = d.length();
      // Guards the division: a player at the same point gives no direction, so there is no push.
      if (len > 0.00001f && rb) rb->add_force(eng::Vec2{d.x, d.y} * (attack_2_force / len));
    }
    // Set even when no push was given, and before Check_Player: a hit handled during that call
    // clears the flag, and setting it afterwards would undo this.
    Duration_attack = true;
  }
  if (at) at->Check_Player();
}

void GodDaemon_Control::Attack_JustHeight(std::vector<Character*>& characters) {
  if (!Player_in_attack_box(*this) || characters.empty()) return;
  Character* target = characters.front();
  // Returning here leaves Duration_attack set, so a lunge that meets a lying player has not
  // connected yet.
  if (target->Cur_state == T::OnGround) return;  // a player lying down is not hit
  attack_state->is_attack_target = true;
  Duration_attack = false;  // connected: the repeated test stops
  target->On_hurt(20, position2(), {0, 0}, 2, false);
  // The sign turns the throw with the facing: punch 4 with cur_flip -1 gives an x force of -250.
  // Punches 1 and 2 have a small x part, and punch 4 throws far to the side.
  float f = static_cast<float>(cur_flip);
  switch (Cur_attack_type) {
    case attck_type::轻攻击_1: target->On_Tumble({f * 50, gravity_scale * 200}, false, 4, 0.5f); break;
    case attck_type::轻攻击_2: target->On_Tumble({f * 30, gravity_scale * 160}, false, 4, 0.5f); break;
    case attck_type::轻攻击_4: target->On_Tumble({f * 250, gravity_scale * 80}, false, 4, 0.5f); break;
    default: break;  // 轻攻击_3 only hurts
  }
}

void GodDaemon_Control::On_hurt(int dmg, eng::Vec2 attacker_point, eng::Vec2 Impact,
                                int hit_count, bool is_player) {
  if (is_die) return;
  // The base is given false whatever the caller passed; the real is_player goes only to the hit
  // display.
  Character::On_hurt(dmg, attacker_point, Impact, hit_count, false);
  if (!is_Change) {
    if (audio_play) audio_play->Play_sigle_audio_CD("受击");
    // Exactly half, not at or below: a maximum that hits never halve keeps the first form.
    if (Cur_Health == Max_Health * 0.5f) change_Body();
  }
  Show_enemy_hit(*this, attacker_point, is_player, Impact.sq_length() >= eng::kEpsilonSq);
  // Damage and hit display are already done, so a flying body skips just the reel and the push.
  if (Cur_state == T::Tumble) return;  // a flight goes on
  SM.Change_State(hurt_state);
  Push_by_impact(*this, Impact);
}

void GodDaemon_Control::change_Body() {
  // The change is one-way, and this check keeps the speed factor from being applied twice.
  if (is_Change) return;
  Enemy_name = enemy_name::一念魔;
  if (eng::SkeletonAnimation* sk = skeleton_animation()) {
    sk->set_skin("一念魔");
    // A Spine skin change leaves attachments already shown in their slots; resetting the slots
    // brings in those of the new skin.
    sk->set_slots_to_setup_pose();
  }
  // From here on probes use the far clock, 轻攻击_2 lunges, and On_hurt no longer plays its sound or
  // tests the health.
  is_Change = true;
  // A speed of 2 becomes 2.4.
  speed *= 1.2f;
}

void GodDaemon_Control::On_Tread(eng::Vec2 attacker_point) {
  if (is_die) return;
  Character::On_Tread(attacker_point);
  // Only a lying body is kicked up, backwards against its facing: cur_flip -1 gives (50, 50).
  if (Cur_state == T::OnGround)
    On_Tumble({static_cast<float>(cur_flip) * -50.0f, 50.0f}, false, 2, 0.5f);
}

void GodDaemon_Control::On_Tumble(eng::Vec2 Fly_Force, bool isRotate, int hit_count,
                                  float reduce_number) {
  if (is_die && Cur_state != T::Hurt) return;  // a dead body flies only from its hurt state
  Character::On_Tumble(Fly_Force, isRotate, hit_count, reduce_number);
  // Needs the states from Inite_state, as the pointer is used unchecked.
  Tumble_state->Launch(Fly_Force, isRotate, hit_count, reduce_number);
}
