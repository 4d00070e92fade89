#pragma once
// The player's fighter: a Character driven by the input reader through its
// state machine. It owns the player's states, turns this frame's input into
// a state change, keeps the energy, the three skill cooldowns and the phone
// buffs (shield, revival, speed), decides what a landed punch does to an
// enemy, and reacts when it is hit, knocked down or killed.
//
// The combo throws a card with every strike; the second strike of each
// cycle also checks for enemies in melee reach.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "game/characters/Character.hpp"
#include "game/characters/Player_Tumble_state.hpp"

namespace eng {
class SpriteRenderer;
}
class Player_Idle_state;
class Player_Walk_state;
class Player_Attack_state;
class Player_OnHurt_state;
class Player_OnGround_state;
class Player_Shoot_state;
class Player_Dead_state;
class Player_Speed_State;
class Player_Card_Skill_state;
class Player_Shoes_Skill_state;
class LaserBeam2D;

class player_control : public Character {
  ENG_COMPONENT(player_control)
 public:
  player_control();
  ~player_control() override;

  eng::Vec2 cur_input;     // this frame's movement, from Input_manager.Cur_input
  float run_speed = 0;     // from the "主角" row
  bool is_Run = false;     // run mode requested
  eng::Ref<eng::Transform> take_Bone;  // the throwing hand; cards leave from it
  int cur_attack_id = 0;   // combo counter 0..2; at a strike it already holds the next step
  bool next_attack = false;  // a further strike is buffered
  bool next_Strong = false, next_comboe = false;  // requests of moves not built here
  eng::Ref<Character> attack_target;  // the enemy last resolved by a melee hit
  Player_Idle_state* idle_state = nullptr;
  Player_Walk_state* walk_state = nullptr;
  Player_Attack_state* attack_state = nullptr;
  Player_OnHurt_state* Hurt_State = nullptr;
  Player_OnGround_state* onground_state = nullptr;
  Player_Tumble_state<player_control>* Tumble_state = nullptr;
  Player_Shoot_state* shoot = nullptr;
  Player_Dead_state* Dead_state = nullptr;
  Player_Speed_State* speed_state = nullptr;
  Player_Card_Skill_state* card_state = nullptr;
  Player_Shoes_Skill_state* shoes_state = nullptr;
  eng::Ref<eng::Transform> tip_contain;  // parent of the "not enough energy" tip
  bool Enbale_Speed = false;
  bool play_Speed_anim = false;  // the speed-buff animation played since the buff came on
  float skill_speed = 1.5f;      // skeleton play-rate factor of the speed buff
  float Move_speed = 1.5f;       // walk and run factor of the speed buff
  float vxf_spawn_gap = 0.08f;
  float last_vxf_spawn_time = 0;
  float cur_time_scale = 1;
  float Max_Mp = 100, Cur_Mp = 100;
  float recover_speed = 0;       // energy per second
  float eye_skill_cd = 3, eye_skill_Cur_cd = 0;
  float shoes_skill_cd = 12, shoes_skill_Cur_cd = 0;
  float card_skill_cd = 8, card_skill_Cur_cd = 0;
  bool Enbale_recover = false;
  float Recover_CD = 60, Cur_recover_CD = 0;
  bool Had_recover_CD = false;
  bool Enbale_shield = false;
  bool Had_shield = false;
  float shield_value = 0, shield_value_max = 50;
  float shield_recover_time = 8;
  eng::Ref<eng::SpriteRenderer> shield_vxf;
  eng::Color Shield_color;
  eng::Ref<LaserBeam2D> laser;  // the eye laser
  float attack_damage = 0;   // damage of the last strike
  bool on_dash_man = false;  // set by a car's hit; cleared when the knockdown ends
  int cur_strong_id = 0;     // heavy-combo counter (no heavy state is built)
  int cur_take_attack_count = 0;

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;

  void Inite_state() override;
  void Update_action() override;
  void input_value();
  bool Consumer_Mp(float value);
  void Update_skill_cd();
  void Attack_anim_action(const std::string& spinename, bool is_strong, bool ischange,
                          attck_type type);
  void Anim_event();
  // The skills' actions, fired by the key of their state's animation.
  void shoot_action();
  void Card_skill_action();
  void Shoes_Skill_action();
  void Attack_Actiom() override;
  void Set_attack_rage();
  void Attack_JustHeight(std::vector<Character*>& characters) override;
  void Hurt_Enemy(Character* enemy);
  void On_hurt(int damage, eng::Vec2 attacker_point, eng::Vec2 Impact, int hit_count,
               bool is_player) override;
  bool Shield_Action(float damage);
  void Play_shield_vxf();
  void Recover_shield();
  void Destroy_shield();
  void Shiled_skill();
  void close_Shiled_skill() { Enbale_shield = false; }
  void On_dead() override;
  bool Recover_Action();
  void On_Tumble(eng::Vec2 Fly_Force, bool isRotate, int hit_count, float reduce_number) override;
  void Speed_shadow_state(bool is_enbale);
  void Spawn_speed_state_vxf();
  void Take_strong_put(float drop_direct);
  void Off_take();

 private:
  void warn_missing_managers();
};
