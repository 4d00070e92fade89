#pragma once
// The knockdown ("tumble"): heavy hits, throws, stomps and explosions knock
// fighters and props off their feet. The flight uses the owner's two bodies:
// the root body carries the push along the floor plane, the model body
// (normally kinematic and weightless) turns dynamic with gravity and carries
// the height. The model's world y minus Ground_Height is the height above the
// floor. The body may spin, bounces a fixed number of times with forces
// shrinking by a factor, is turned back once by a side wall on layer
// "Bound", and after the last floor contact the owner lies on the floor.
//
// The base holds the brawler's flight in full; each owner's variant changes
// a few steps through the hooks below (animation names, floor lines, spin,
// sounds, logs).
#include <string>

#include "engine/core/math.hpp"
#include "game/core/State_Machine.hpp"

class Tumble_State_Base : public State_Base {
 public:
  Tumble_State_Base(Character* owner, state_Type_player type);
  Tumble_State_Base(Character* owner, state_Type_player type, const Spine_Anim_Asset* anim);

  float Ground_Height = 0;      // world y of the root at launch: the model's floor line
  int Cur_hit_count = 0;        // floor contacts since entry or the last re-launch
  eng::Vec2 Tumble_froce;       // force of the next bounce; y kept non-negative
  int anim_id = 1;              // 1 or 2: alternates the bounce animation
  bool is_ground = false;       // resting on the floor line between contact and lift-off
  bool is_rotate = false;       // the body spins
  float reduce_number = 0.5f;   // bounce factor
  int Hit_Count = 1;            // the contact with this number ends the flight
  float delay_hit = 0.1f;       // grace during which a spinning body skips the floor test
  float cur_delay = 0;
  int force_direct = 1;         // spin sense: -1 when launched towards +x
  float rotate_speed = 0;       // degrees per second; decays
  float rotate_speed_reduce_time = 1;  // decay time constant of the spin
  bool bound_flip = false;      // the wall reflection happened in this flight

  void Enter_state() override;
  void Update_state() override;
  void Exit_state() override;
  // A launch while already flying: re-launch in place.
  virtual void Temble_again();
  // Floor contact (called by the update).
  virtual void Hit_Ground();
  // Side-wall test (called by the update while airborne).
  virtual void Enbale_Bound_trigger();

  // The launch shared by every fighter (the owner checks its own guard and
  // drops a carried ball first): records the floor line and the forces,
  // turns the model body dynamic, pushes the model up and the root sideways,
  // zeroes both velocities (the forces still act in the next physics step)
  // and enters the flight, or re-launches when already flying.
  void Launch(eng::Vec2 Fly_Force, bool isRotate, int hit_count, float reduce_number);

 protected:
  // Where the last floor contact leads: the owner's on-ground state.
  virtual State_Base* Ground_state() const = 0;
  // The floor line of a spinning body after the grace, and of a still one.
  virtual float Spin_floor_line() const { return Ground_Height + Rotate_height(); }
  virtual float Rest_floor_line() const { return Ground_Height - 0.03f; }
  virtual float Rotate_height() const { return 0.14f; }
  virtual bool Spin_has_grace() const { return true; }
  // Turns the spinning body by one update's share.
  virtual void Spin(float dt);
  // What plays when anim_id becomes next_id at a bounce ("" plays nothing).
  virtual std::string Bounce_anim(int next_id) const;
  virtual std::string Relaunch_anim(int next_id) const { return Bounce_anim(next_id); }
  virtual void Entry_anim() { Set_anim(spine_name, false); }
  virtual void Entry_extras() {}
  virtual void Relaunch_extras() {}
  virtual void Contact_sound();
  virtual void Contact_begin() {}  // before the contact's own steps (logs)
  virtual bool Contact_stops_spin() const { return true; }
  virtual bool Contact_logs() const { return true; }
  virtual void After_bounce() {}
  // The model's resting place after the flight.
  virtual void Exit_pose();
  virtual void Exit_extras() {}

  // Advances anim_id and plays its animation.
  void Play_next_anim(bool relaunch);
  // Gravity, drags and the floor flag of a flight that starts now.
  void Start_flight_physics();
  // The model's world y (the root's when there is no model).
  float Model_y() const;
  void Set_model_gravity(float scale);
  void Add_bounce_forces(eng::Vec2 f);
  void Zero_velocities();
  void Reset_spin_visual();
};
