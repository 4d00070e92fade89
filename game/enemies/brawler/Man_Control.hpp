#pragma once
// The brawler, the plain melee enemy. Woken by its room, it walks to a point
// just in front of the player, throws one of four light punches when the
// player is inside its attack box, chains a further punch when the player is
// still in reach near the end of one, reels when hit, is knocked down by
// heavy hits, and dies after a knock-back, a fall and a death animation.
//
// Its states update twice per frame (once in the shared step, once more
// here): countdowns run at twice the rate of game time.
#include <memory>
#include <vector>

#include "game/characters/Character.hpp"
#include "game/characters/Man_Tumble_state.hpp"

class Man_Idle_state;
class Man_Walk_state;
class Man_Attack_state;
class Man_Hurt_state;
class Man_OnGround_state;
class Man_Dead_state;

class Man_Control : public Character {
  ENG_COMPONENT(Man_Control)
 public:
  Man_Control();
  ~Man_Control() override;

  Man_Idle_state* idle_state = nullptr;
  Man_Walk_state* walk_state = nullptr;
  Man_Attack_state* attack_state = nullptr;
  Man_Hurt_state* hurt_state = nullptr;
  Man_OnGround_state* onground_state = nullptr;
  Man_Tumble_state<Man_Control>* Tumble_state = nullptr;
  Man_Dead_state* dead_state = nullptr;
  float Find_player_CD = 0.6f;  // re-planning interval of idle and walk
  float attack_Gap = 0.8f;      // stand-off from the player of the approach point
  attck_type Cur_attack_type = attck_type::Null;  // the punch in progress
  bool next_attack = false;     // a follow-up punch is booked
  int Cur_attack_id = 0;        // the drawn punch, 0..3
  float attack_Cd = 1.2f;       // least time between two successful probes
  float last_attack_time = 0;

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

  // The attack box: centred in front of the root, on layer "Player".
  eng::Collider2D* Attack_box_hit() const;
};
