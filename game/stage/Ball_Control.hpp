#pragma once
// The ball of the street pitch. Fighters who stand or walk into it pick it
// up (Character.Get_Ball hangs it on their body); a knockdown of the carrier
// or a throw drops it into a flight; lying or rolling it spins. The
// basketball form can also be shot along a curve at the hoop, which swallows
// it and drops it out again.
#include "game/characters/Tumble_State_Ball.hpp"
#include "game/stage/Drop_Item_Control.hpp"

class Ball_Control : public Drop_Item_Control {
  ENG_COMPONENT(Ball_Control)
 public:
  float Rotate_speed = 360;     // rolling spin, degrees per second (times two)
  eng::Vec2 shoot_point{0, 0.3f};  // the model's local place when the ball is dropped
  Tumble_State_Ball<Ball_Control>* tumble_state = nullptr;
  eng::Vec3 last_point, Cur_point;  // the root's place in the previous and this frame
  bool is_baskball = false;
  bool is_shoot = false;      // a shot is on its curve
  bool is_full = false;       // falling after a shot (off a wall, or out of the hoop)
  bool shoot_emopty = false;  // the shot misses
  float flt_speed = 1.2f;     // curve progress per second
  eng::Vec2 start, midle, end;
  float beizer = 0;

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;
  void on_trigger_enter(eng::Collider2D& other) override;

  void Inite_state() override;
  void Update_action() override;
  bool On_Take(eng::Vec2 Taker_point) override;
  void On_Put_up() override {}
  void Un_Take();
  void On_Drop(eng::Vec2 Fly_forec) override;
  void Itme_Tumble(eng::Vec2 Fly_Force, bool isRotate, int hit_count, float reduce_number,
                   bool attack_player) override;
  void Shoot_Baskball(eng::Vec3 Target_point);
  void Down_full(eng::Vec3 ower_point, eng::Vec3 modle_point);

 private:
  void Play_state(const char* state);
  void Shoot_step();
  void Roll_step();
};
