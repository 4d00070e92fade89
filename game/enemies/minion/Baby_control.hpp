#pragma once
// The minion: the numerous small enemy. One controller serves every kind;
// the kinds differ in editor flags and skin only: the axe gang (melee), the
// gamblers (card throwers, is_shoot), thieves (Is_thierf), cats (Is_Cat),
// the boss's followers (is_follower, seated until a spawner wakes them) and
// the uncounted extras (beggar, kid, rush men: is_Call_Character).
//
// All decisions are taken by the walking state, whose behaviour mode is
// chosen on entry (fight, shoot, follower, wander, shoe lure); the other
// states are short reactions that end back in walking. The state machine
// updates once per frame, unlike the heavier enemies.
//
// Each per-frame query is a physics query around the minion itself (its
// probe box, its wall circle, its neighbours): nothing scans the scene.
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/prefab.hpp"
#include "game/characters/Character.hpp"
#include "game/characters/Tumble_state_baby.hpp"

namespace eng {
class Collider2D;
class ParticleSystem;
}  // namespace eng
class Walk_state_baby;
class Baby_Take_car_state;
class Hit_state_baby;
class OnGround_state_baby;
class Attack_Bayb_state;
class Shoot_State_Baby;
class Clear_Shoes_Baby_state;
class Dead_state_baby;
// Held-by-the-player states and the dash: no grab or dash exists in this
// game, so nothing builds them and the fields stay empty.
class ontake_state_baby;
class Take_hurt_state;
class Dash_attack_state_baby;

class Baby_control : public Character {
  ENG_COMPONENT(Baby_control)
 public:
  Baby_control();
  ~Baby_control() override;

  Walk_state_baby* walk_state = nullptr;
  Baby_Take_car_state* take_Car_State = nullptr;  // built, never entered
  Hit_state_baby* Hurt_state = nullptr;
  ontake_state_baby* Ontake_state = nullptr;
  Tumble_state_baby<Baby_control>* Tumble_state = nullptr;
  OnGround_state_baby* OnGround_state = nullptr;
  Take_hurt_state* take_hurt_state = nullptr;
  Dash_attack_state_baby* dash_attack_state = nullptr;
  Attack_Bayb_state* attack_state = nullptr;       // melee kinds
  Shoot_State_Baby* shoot_state = nullptr;         // card throwers
  Clear_Shoes_Baby_state* clear_shoes_state = nullptr;
  Dead_state_baby* dead_state = nullptr;

  float obstacle_rage = 0.35f;  // wall and neighbour query radius (plus 0.1)
  bool is_inite = false;        // components and states are built
  bool is_dash = false;         // start dashing (no dash state exists: it walks)
  bool Is_thierf = false;       // keeps away from the player while wandering
  bool Is_Cat = false;          // cat hit reactions
  bool Is_mike = false;         // face variant of the held animation (no grab exists)
  bool is_shoot = false;        // card thrower
  bool is_follower = false;     // the boss's follower: seated until woken
  eng::PrefabRef bullet;        // the thrown card (Card_Bullet), card throwers only
  eng::Vec2 shoot_point;        // target-probe box centre from the root; x mirrored
  eng::Vec2 shoot_size;
  float Attack_CD = 1.5f;       // least time between two successful probes
  float last_attack_time = 0;
  float shoot_gap = 0.8f;       // stand-off from the player of the approach point
  bool is_Call_Character = false;  // summoned or optional: its death is not counted by rooms
  // Released by the wave spawner: its death raises "Add_Kill_auHuman_count",
  // the spawner's own count (set by the spawner, never by other rooms).
  bool is_auhuman_wave = false;
  eng::Ref<eng::ParticleSystem> pars;  // the sparkle of the boss's absorption
  eng::Collider2D* Modle_coliedr = nullptr;  // the model's collider, found at set-up

  void visit_fields(eng::FieldVisitor& v) override;
  void check_fields(eng::FieldCheck& check) const override;
  // The creation step: deferred to the first frame, so a spawner that
  // creates and starts a minion in one frame has already built it.
  void start() override;

  void inite_baby();
  void inite_Component() override;
  void Inite_state() override;
  void Exter_Inite_action(int face);
  void inite_baby_walk();
  void Enbale_Modle();
  void Get_Player_forward_point();
  bool Find_attack_target();
  eng::Vec2 Random_for_player_direct();
  eng::Vec2 Random_Direct();
  void attack_event();
  void shoot_action();
  void Attack_JustHeight(std::vector<Character*>& characters) override;
  void On_hurt(int damage, eng::Vec2 attacker_point, eng::Vec2 Impact, int hit_count,
               bool is_player) override;
  void On_Tumble(eng::Vec2 Fly_Force, bool isRotate, int hit_count, float reduce_number) override;
  bool On_Take(eng::Vec2 Taker_point) override;
  void Attack_Tumble(eng::Vec2 Fly_Force, bool isRotate, int hit_count, float reduce_number,
                     bool isattack);
  void Cut_health(int damage);
  void untake_ball();
  void Callde_to_Kovran();
  void destory_baby();

  // The boss, when the session has one.
  Character* boss() const;
  // A by-name call on the boss (its class is built elsewhere); skipped when
  // there is no boss or it has no such method.
  void call_boss(const std::string& method) const;
  // The probe box centre.
  eng::Vec2 probe_centre() const;

 private:
  // A dash was asked for and none is built: said once per minion.
  bool dash_reported_ = false;
};
