#pragma once
// The swing-fist enemy: a tougher brawler. It walks to a point in front of
// the player, probes its attack box and punches, but when the player comes
// within reach it dodges up and down the street's depth with alternating
// pushes instead of walking. It has one punch, and every punch that lands
// knocks the player down. Its death restores the level music.
//
// Like the brawler, its states update twice per frame: countdowns run at
// twice the rate of game time.
#include <vector>

#include "game/characters/Character.hpp"
#include "game/characters/Tumble_state_sway.hpp"

class Walk_state_Sway;
class Attack_state_Sway;
class Hurt_state_sway;
class On_Ground_sway;
class On_dead_Sway;

class Sway_Fist_Control : public Character {
  ENG_COMPONENT(Sway_Fist_Control)
 public:
  Sway_Fist_Control();
  ~Sway_Fist_Control() override;

  Walk_state_Sway* walk_state = nullptr;
  Attack_state_Sway* attack_state = nullptr;
  Hurt_state_sway* hurt_state = nullptr;
  On_Ground_sway* onground_state = nullptr;
  Tumble_state_sway<Sway_Fist_Control>* tumble_state = nullptr;
  On_dead_Sway* dead_state = nullptr;
  float Find_player_CD = 0.5f;  // re-planning interval of the walk
  float attack_Gap = 0.9f;      // stand-off from the player of the approach point
  attck_type Cur_attack_type = attck_type::Null;  // 轻攻击_1 while punching
  bool next_attack = false;     // a follow-up punch is booked
  int Cur_attack_id = 0;        // drawn 0..2; the punch is the same whatever it is
  float attack_Cd = 1.5f;       // least time between two successful probes
  float last_attack_time = 0;
  float sway_cd = 2.0f;         // least time between two dodges
  float sway_Duration = 0.4f;   // how long a dodge replaces walking (runs down twice per frame)
  float sway_froce = 150;       // force of a dodge push

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;

  void Inite_state() override;
  void Update_action() override;
  void Get_Player_forward_point();
  bool Find_attack_target();
  void Set_attack_rage();
  void Attack_Actiom() override;
  void Attack_JustHeight(std::vector<Character*>& characters) override;
  void On_hurt(int damage, eng::Vec2 attacker_point, eng::Vec2 Impact, int hit_count,
               bool is_player) override;
  void On_Tread(eng::Vec2 attacker_point) override;
  void On_Tumble(eng::Vec2 Fly_Force, bool isRotate, int hit_count, float reduce_number) override;
};
