#pragma once
// The base of every fighter and of everything that can be hit, knocked down
// or picked up. It holds the shared fields (facing, speeds, health, the two
// bodies, the skeleton player, the state machine, the hit detector), a
// per-frame step that drives the current state, and the overridable
// reactions (hurt, death, stomp, grab, knockdown, explosion, shoe skill).
//
// The street is seen from the side: x runs along it, y into its depth, and
// height above the floor is carried by the child "model" with its own body.
// Every frame z is set to y, so fighters lower on the screen draw in front.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/players.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/bound_call.hpp"
#include "engine/scene/component.hpp"
#include "game/characters/State_Data.hpp"
#include "game/characters/attck_type.hpp"
#include "game/characters/enemy_name.hpp"
#include "game/core/State_Machine.hpp"

namespace eng {
class Rigidbody2D;
class CircleCollider2D;
class SkeletonAnimation;
}  // namespace eng
class Attack_Trigger;
class Audio_Play;

class Character : public eng::Behaviour {
  ENG_COMPONENT(Character)
 public:
  int cur_flip = 1;           // facing: +1 right, -1 left; body_trans mirrors it
  float speed = 0;            // walking speed, units per second
  float OnGround_time = 0;    // time to lie on the floor (read by the minion)
  float gravity_scale = 1;    // Game_Data.Gravity_scale, copied at set-up
  eng::Vec2 attack_size;      // the melee box
  eng::Vec2 attack_point;     // its centre from the root; x mirrored by cur_flip
  eng::Vec2 Cur_Direct;       // an enemy's move direction
  eng::Vec2 Ball_Point;       // where a carried ball hangs under body_trans
  bool Clear_Shoes = false;   // under the shoe skill
  int damage = 0;             // hit damage (enemies)
  int shoot_damage = 0;
  eng::Ref<eng::Transform> shoes_trans;  // the shoe-skill object it is drawn to
  bool is_impact = false;     // already hit by a once-per-flight attack
  eng::Ref<eng::Transform> body_trans;   // the visual body; x scale = cur_flip
  eng::Ref<eng::Transform> Modle;        // the model (height) child
  eng::Ref<eng::Transform> anim_trans;   // carries the skeleton player
  eng::Ref<eng::Transform> hit_point;    // where blows land (the chest), under the model
  eng::Rigidbody2D* rb = nullptr;        // root body, found at set-up
  eng::CircleCollider2D* circle_colider = nullptr;  // root collider, found at set-up
  eng::Ref<eng::Rigidbody2D> Modle_rb;   // model body: kinematic except in a knockdown
  eng::FramePlayer* an = nullptr;        // frame animator (optional)
  eng::SkeletonPlayer* spine = nullptr;  // the skeleton player under anim_trans
  State_Machine SM;
  eng::Ref<Attack_Trigger> at;           // the hit detector
  std::vector<State_Data> state_list;
  std::vector<State_Data_spine> state_spine__list;
  eng::Callback<> hurt_event{"Character.hurt_event"};  // run on every accepted hit
  Audio_Play* audio_play = nullptr;      // its own sound player, if any
  state_Type_player Cur_state = state_Type_player::idle;  // mirrors the current state
  float Max_Health = 100;
  float Cur_Health = 100;
  bool Is_drop_item = false;  // a throwable prop
  bool dont_person = false;   // takes no damage, cannot pick up a ball
  bool is_active = false;     // the per-frame step runs only while set
  bool is_die = false;
  bool is_Fire = false;       // burning after an explosion
  float fire_time = 2;
  float Cur_fire_time = 0;
  bool is_spine = true;       // skeletal-animated
  enemy_name Enemy_name = enemy_name::斧头_1;
  bool had_Ball = false;
  bool is_Take = false;       // carries something
  eng::Ref<Character> Take_target;

  void visit_fields(eng::FieldVisitor& v) override;
  // The per-frame hook: Update_action while is_active, then z = y.
  void update() override;

  // Overridable operations, in slot order.
  virtual void inite_Component();
  virtual void Inite_state();
  virtual void Update_action();
  virtual void Attack_Actiom() {}
  virtual void Attack_JustHeight(std::vector<Character*>& characters) {}
  virtual void On_hurt(int damage, eng::Vec2 attacker_point, eng::Vec2 Impact, int hit_count,
                       bool is_player);
  virtual void On_dead();
  virtual void On_Tread(eng::Vec2 attacker_point);
  virtual bool On_Take(eng::Vec2 Taker_point) { return false; }
  virtual void On_Tumble(eng::Vec2 Fly_Force, bool isRotate, int hit_count, float reduce_number);
  virtual void Explode_Fly(eng::Vec3 attacker_point);
  virtual void Call_clear_shoes(eng::Transform* shoes);
  // Released from a carrier's hands with a throw force. Only the props and
  // the ball fly off; everything else ignores it.
  virtual void On_Drop(eng::Vec2 Fly_forec) {}

  // The asset of the first state_spine__list entry of that type; null if none.
  const Spine_Anim_Asset* Get_state_anim(state_Type_player state);
  void flip_X(float face);
  void Move(eng::Vec2 move_dir, float _speed);
  void zero_Velocity();
  bool Get_Ball(Character* charecter);
  void Un_Take_Ball(bool Passivity, bool shoot);
  void Enable_modle_rb();
  void Disenable_modle_rb();
  void Play_smoke_vxf(bool is_big);
  // Where a blow lands on this body, in world space, read from the posed
  // skeleton: the chest, or the middle of the body for a launch (and for a
  // body already flying). Without torso and head bones: half a unit above
  // the skeleton's object.
  eng::Vec3 Hit_point(bool launch) const;
  // The hit spark, on the hit point.
  void Spawn_hurt_vxf(bool is_player, bool launch, int32_t flip = 1);

  // The owner's skeleton player, for states that have none at hand.
  virtual eng::SkeletonPlayer* Get_spine() { return spine; }
  // The skeleton component behind `spine`, when it is one (time scale, events).
  eng::SkeletonAnimation* skeleton_animation() const;
  eng::Vec2 position2() const;  // the root's (x, y)
  // Where the hit effect goes: the hit point, else the skeleton's origin.
  eng::Vec3 hit_effect_point() const;

 protected:
  // Builds one of this fighter's states and keeps it for the fighter's life;
  // the state machine only ever holds raw pointers into this list. Every
  // fighter kind builds its states this way in its Inite_state.
  template <class S, class... A>
  S* make_state(A&&... args) {
    auto state = std::make_unique<S>(std::forward<A>(args)...);
    S* raw = state.get();
    states_.push_back(std::move(state));
    return raw;
  }
  // Drops every state built so far (a second Inite_state starts afresh).
  void clear_states() { states_.clear(); }

  // Routes the skeleton's events to methods of this component registered
  // under the event's name (ENG_METHOD), e.g. "Anim_event", "Attack_Actiom".
  void Bind_anim_events();

 private:
  std::vector<std::unique_ptr<State_Base>> states_;
  bool events_bound_ = false;
};

// The session's gravity factor, or 1 when the scene has no session.
float Game_gravity_scale();
