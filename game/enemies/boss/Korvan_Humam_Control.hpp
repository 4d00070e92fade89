#pragma once
// The boss of the last room. Its idle and walk states take the decisions: now
// and then it arms a card shield, summons a minion beside the player or rains
// weights on the player; otherwise it walks to a point one unit beside the
// player and strikes (a jab, an uppercut that flips the table) or throws a
// card when the player is inside the matching box. Its special moves make it
// invulnerable while they play. Followers that reach it heal it. When it dies
// the camera shakes and slows, and the fight is won after its death
// animation.
//
// Its states update twice per frame (once in the shared step, once more
// here): countdowns run at twice the rate of game time.
#include <memory>
#include <vector>

#include "engine/scene/prefab.hpp"
#include "engine/time/routine.hpp"
#include "game/characters/Character.hpp"
#include "game/characters/Korvan_Tumble_state.hpp"

class Korvan_Idle_state;
class Korvan_walk_state;
class Korvan_attack_state;
class Korvan_hurt_state;
class Korvan_Onground_state;
class Korvan_Dead_state;
class Boss_Skill_state;
class Boss_Shiled_State;
class Boss_Call_state;
class Boss_Clear_shoes_state;
struct Character_data;

class Korvan_Humam_Control : public Character {
  ENG_COMPONENT(Korvan_Humam_Control)
 public:
  Korvan_Humam_Control();
  ~Korvan_Humam_Control() override;

  const Character_data* Data = nullptr;  // the table row "大军"
  Korvan_Idle_state* idle_state = nullptr;
  Korvan_walk_state* walk_state = nullptr;
  Korvan_attack_state* attack_state = nullptr;
  Korvan_hurt_state* hurt_state = nullptr;
  Korvan_Onground_state* onground = nullptr;
  Korvan_Dead_state* Dead_state = nullptr;
  Korvan_Tumble_state<Korvan_Humam_Control>* tumble_state = nullptr;
  Boss_Skill_state* Skill_state = nullptr;
  Boss_Shiled_State* shiled_state = nullptr;
  Boss_Call_state* Call_state = nullptr;
  Boss_Clear_shoes_state* clear_Shoes_State = nullptr;

  float Find_player_CD = 1;
  float attack_Gap = 1;
  attck_type Cur_attack_type = attck_type::Null;
  bool Un_Hurt = false;
  float Public_Skill_cd = 4, Last_Public_Skill_time = 0;
  bool Pre_shiled = false;
  float shiled_CD = 15, last_shiled_time = 0, shiled_Duration = 6;
  float call_CD = 12, last_call_time = 0;
  float skill_CD = 10, last_skill_time = 0;
  eng::PrefabRef fama_prefab;  // one falling weight
  eng::PrefabRef bullet;       // the thrown card
  float Public_CD = 1.2f, last_public_attack_time = 0;
  float Comboe_near_CD = 1.5f, last_Near_attack_time = 0;
  float Comboe_far_CD = 3, last_Far_attack_time = 0;
  float attack_2_force = 150;
  bool Duration_attack = false;
  float Tread_Rage = 1.2f, Tread_CD = 6, Last_Tread_Time = 0;
  int call_Baby_Count = 0;
  int Kill_baby_count = 0;
  float shiled_rage = 0.7f;  // reach of the raised shield over thrown cards

  void visit_fields(eng::FieldVisitor& v) override;
  void check_fields(eng::FieldCheck& check) const override;
  void awake() override;

  void Inite_state() override;
  void Update_action() override;
  void Get_Player_forward_point();
  bool Find_attack_target();
  bool Update_Skill();
  bool Call_Enemy_Skill();
  bool Skill_Attack_Skill();
  bool use_shiled();
  bool Check_On_Tread_skill();
  void Set_attack_rage();
  void attack_ability();
  void Attack_Actiom() override;
  void Attack_JustHeight(std::vector<Character*>& characters) override;
  void On_hurt(int damage, eng::Vec2 attacker_point, eng::Vec2 Impact, int hit_count,
               bool is_player) override;
  void On_dead() override;
  void On_Tread(eng::Vec2 attacker_point) override;
  void On_Tumble(eng::Vec2 Fly_Force, bool isRotate, int hit_count, float reduce_number) override;
  // A follower reached the boss and was absorbed.
  void Add_Call_baby();
  // Sends back every player card within shiled_rage as a boss card.
  int Return_cards();

  // The melee box in front of the root, on layer "Player".
  eng::Collider2D* Attack_box_hit() const;
  // The player's fighter, or null.
  Character* Player() const;

 private:
  void Drop_fama(eng::Vec2 at);
  eng::Routine delay_fama();
  void Tread_attack();
};
