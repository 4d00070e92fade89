#pragma once
// The god-demon: a heavy melee enemy with two forms. As "一念神" it walks to
// a point beside the player and throws one of four punches. The hit that
// leaves it at exactly half its maximum health turns it into "一念魔": 20 %
// faster, with a lunging two-hit combo whose hit test repeats every third
// frame until it connects. Every death raises "Add_Kill_auHuman_count" (the
// wave room counts it) and its achievement; the body is removed after the
// death animation.
//
// Its states update twice per frame (countdowns run at twice the rate).
#include <vector>

#include "game/characters/Character.hpp"
#include "game/characters/GodDaemon_Tumble_state.hpp"

class GodDeamon_Ground_state;
class GodDaemon_Idel_state;
class GodDaemon_Walk_state;
class GodDaemon_Attack_state;
class GodDaemon_Hurt_state;
class GodDaemon_OnGround_state;
class GodDeamon_Dead_state;

class GodDaemon_Control : public Character {
  ENG_COMPONENT(GodDaemon_Control)
 public:
  GodDaemon_Control();
  ~GodDaemon_Control() override;

  GodDaemon_Idel_state* idle_state = nullptr;
  GodDaemon_Walk_state* walk_state = nullptr;
  GodDaemon_Attack_state* attack_state = nullptr;
  GodDaemon_Hurt_state* hurt_state = nullptr;
  GodDaemon_OnGround_state* onground_state = nullptr;
  GodDaemon_Tumble_state<GodDaemon_Control>* Tumble_state = nullptr;
  GodDeamon_Ground_state* ground_state = nullptr;  // the shared base of idle and walk; never built
  GodDeamon_Dead_state* dead_state = nullptr;
  float Find_player_CD = 0.6f;  // re-planning interval of idle and walk
  float attack_Gap = 0.9f;      // stand-off from the player of the approach point
  attck_type Cur_attack_type = attck_type::Null;  // the strike in progress
  bool next_attack = false;     // cleared when hurt; nothing reads it
  int Cur_attack_id = 0;        // first form: the drawn punch, 0..3
  float attack_Cd = 1.5f;       // first form: least time between two attack starts
  float last_attack_time = 0;   // first form: the last start or attack end
  bool Duration_attack = false; // second form: the lunge runs and its hit test repeats
  float attack_2_force = 250;   // second form: force of the lunge
  float last_Far_attack_time = 0;  // second form: the last start or attack end
  float Comboe_far_CD = 2.5f;      // second form: least time between two starts
  bool is_Change = false;          // the second form is on

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;

  void Inite_state() override;
  void Update_action() override;
  void Get_Player_forward_point();
  bool Find_attack_target();
  void Attack_Actiom() override;
  void Attack_JustHeight(std::vector<Character*>& characters) override;
  void On_hurt(int damage, eng::Vec2 attacker_point, eng::Vec2 Impact, int hit_count,
               bool is_player) override;
  void On_Tread(eng::Vec2 attacker_point) override;
  void On_Tumble(eng::Vec2 Fly_Force, bool isRotate, int hit_count, float reduce_number) override;
  // Into the second form, once.
  void change_Body();
};
