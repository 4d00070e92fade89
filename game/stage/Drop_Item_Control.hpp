#pragma once
// A throwable prop (barrel, bin, gas tank): a full fighter with two states,
// lying and flying. A hit only decides whom the next flight may hurt; a
// knockdown sends it flying, and while it flies its model's contact trigger
// hands the first model it touches to Attack_JustHeight, which knocks that
// fighter down (or blows the prop up). Left far behind the player it leaves
// the collisions. It is also the base of the ball.
#include <vector>

#include "game/characters/Character.hpp"
#include "game/characters/Tumle_State_Drop_item.hpp"

namespace eng {
class Collider2D;
}
class Collider_attack;
class Drop_Item_Control;

// Lying still: only keeps the prop's drawing depth.
class Idle_stae_drop_item : public State_Base {
 public:
  Idle_stae_drop_item(Drop_Item_Control* owner, state_Type_player type);
  Drop_Item_Control* Owner;
  void Enter_state() override;
};

class Drop_Item_Control : public Character {
  ENG_COMPONENT(Drop_Item_Control)
 public:
  bool is_take = false;     // lifted (the lift hook) or carried (the ball)
  bool is_ball = false;     // the ball: its own pick-up and flight, hits ignored here
  bool is_Explode = false;  // blows up on its first contact
  eng::Collider2D* collide = nullptr;     // the model's collider, found at set-up
  Collider_attack* colider_atk = nullptr;  // the model's contact trigger, found at set-up
  Tumle_State_Drop_item<Drop_Item_Control>* Tumble_state = nullptr;
  Idle_stae_drop_item* OnGround_state = nullptr;
  float explode_rage = 1.6f;  // blast radius
  int self_layer = 0;         // the root's layer at set-up, restored when the player comes back
  // How far behind the player (in x) a prop stops taking part in collisions.
  static constexpr float kBehindPlayer = 3.5f;

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;
  void on_destroy() override;

  void Inite_state() override;
  void Update_action() override;
  void On_hurt(int damage, eng::Vec2 attacker_point, eng::Vec2 Impact, int hit_count,
               bool is_player) override;
  void On_Tumble(eng::Vec2 Fly_Force, bool isRotate, int hit_count, float reduce_number) override;
  void Attack_JustHeight(std::vector<Character*>& characters) override;
  void On_Drop(eng::Vec2 Fly_forec) override;
  virtual void On_Put_up();
  virtual void Itme_Tumble(eng::Vec2 Fly_Force, bool isRotate, int hit_count, float reduce_number,
                           bool attack_player);
  void Explode_action();

  bool exploded() const { return exploded_; }

 protected:
  // The creation step shared with the ball: flags, layer, components, states.
  void Inite_drop_item();
  // The first character in the box that the flight may strike, or null.
  Character* Flight_victim(const std::vector<eng::Collider2D*>& box, bool& explode) const;

 private:
  bool exploded_ = false;  // a prop blows up once, even when two contacts come in one frame
};
