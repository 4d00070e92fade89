/*
 * Runs the shared knockdown flight. A launch stores the floor line, the forces and the spin,
 * pushes the two bodies and then enters the state, or restarts it in place; the update then spins
 * the body, compares the model's height with a floor line and looks for a side wall. The is_ground
 * flag links contact and lift-off: a contact sets it with gravity at 0, and gravity comes back
 * once the model is above the line. The launch fields must be set before entry, which takes the
 * spin sense from Tumble_froce.
 */
#include "game/characters/Tumble_State_Base.hpp"
#include "game/characters/Tumle_State_Drop_item.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/layers.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/characters/Character.hpp"

Tumble_State_Base::Tumble_State_Base(Character* owner, state_Type_player type)
    : State_Base(owner, type) {}

Tumble_State_Base::Tumble_State_Base(Character* owner, state_Type_player type,
                                     const Spine_Anim_Asset* anim)
    : State_Base(owner, type, anim) {}

float Tumble_State_Base::Model_y() const {
  Character* o = character;
  return o->Modle ? o->Modle->position().y : o->transform().position().y;
}

void Tumble_State_Base::Set_model_gravity(float scale) {
  if (character->Modle_rb) character->Modle_rb->set_gravity_scale(scale);
}

void Tumble_State_Base::Add_bounce_forces(eng::Vec2 f) {
  if (character->Modle_rb) character->Modle_rb->add_force({0, f.y});
  if (character->rb) character->rb->add_force({f.x, 0});
}

void Tumble_State_Base::Zero_velocities() { character->zero_Velocity(); }

void Tumble_State_Base::Reset_spin_visual() {
  if (character->anim_trans) character->anim_trans->set_rotation(eng::Quat::identity());
}

// Used by both entry and re-launch, so a restarted flight regains gravity and the low drag of 0.5;
// the exit raises the drag to 2 again.
void Tumble_State_Base::Start_flight_physics() {
  Set_model_gravity(character->gravity_scale);
  if (character->Modle_rb) character->Modle_rb->set_linear_drag(0.5f);
  if (character->rb) character->rb->set_linear_drag(0.5f);
  is_ground = false;
}

void Tumble_State_Base::Launch(eng::Vec2 Fly_Force, bool isRotate, int hit_count,
                               float reduce) {
  Character* o = character;
  Ground_Height = o->transform().position().y;
  Tumble_froce = {Fly_Force.x, std::fabs(Fly_Force.y)};
  reduce_number = reduce;
  Hit_Count = hit_count;
  is_rotate = isRotate;
  // The raw vertical force doubles as the starting spin speed and keeps its sign, unlike
  // Tumble_froce.y: a force of 300 starts the spin at 300 degrees per second.
  rotate_speed = Fly_Force.y;
  o->Enable_modle_rb();
  Add_bounce_forces(Fly_Force);
  Zero_velocities();
  // A re-launch runs neither exit nor entry, so bound_flip, cur_delay and force_direct carry over
  // from the flight in progress.
  if (SM->Cur_state && SM->Cur_state->state_type == state_Type_player::Tumble)
    Temble_again();
  else
    SM->Change_State(this);
}

void Tumble_State_Base::Enter_state() {
  State_Base::Enter_state();
  cur_delay = delay_hit;
  force_direct = Tumble_froce.x > 0 ? -1 : 1;
  bound_flip = false;
  anim_id = 1;
  Entry_anim();
  Cur_hit_count = 0;
  Start_flight_physics();
  Entry_extras();
}

void Tumble_State_Base::Spin(float dt) {
  if (character->anim_trans)
    character->anim_trans->rotate_z(dt * rotate_speed * static_cast<float>(force_direct));
}

void Tumble_State_Base::Update_state() {
  float dt = eng::Time::delta_time();
  // One step of exponential decay: with a time constant of 1 and dt 0.02, a speed of 300 drops by
  // 6 to 294. The constant must not be 0.
  rotate_speed -= dt * rotate_speed / rotate_speed_reduce_time;
  bool test_floor = true;
  float line;
  if (is_rotate) {
    cur_delay -= dt;
    Spin(dt);
    // At launch the model can still be beneath the spin line, 0.14 above Ground_Height by default;
    // without the grace that would count as a landing in the first update.
    test_floor = !(Spin_has_grace() && cur_delay >= 0);
    line = Spin_floor_line();
  } else {
    line = Rest_floor_line();
  }
  if (test_floor) {
    if (Model_y() <= line && !is_ground) {
      Set_model_gravity(0);
      Hit_Ground();
    }
    if (Model_y() > line && is_ground) {  // lift-off after a bounce
      is_ground = false;
      Set_model_gravity(character->gravity_scale);
    }
  }
  if (is_ground) return;
  Enbale_Bound_trigger();
  if (character->Modle) {
    eng::Vec3 root = character->transform().position();
    // The root alone receives the sideways force, so the model is moved back over it in x and z
    // while its height stays with physics.
    character->Modle->set_position({root.x, Model_y(), root.z});
  }
}

void Tumble_State_Base::Contact_sound() {
  if (auto* a = Audio_Manager::Instance.get()) a->Play_Random_auido("落地");
}

std::string Tumble_State_Base::Bounce_anim(int next_id) const {
  return next_id == 2 ? "弹起1" : spine_name;
}

void Tumble_State_Base::Play_next_anim(bool relaunch) {
  anim_id = anim_id == 1 ? 2 : 1;
  std::string name = relaunch ? Relaunch_anim(anim_id) : Bounce_anim(anim_id);
  if (!name.empty()) Set_anim(name, false);
}

void Tumble_State_Base::Hit_Ground() {
  Contact_begin();
  character->is_impact = false;
  Contact_sound();
  character->Play_smoke_vxf(false);
  // Once the spin has stopped, later updates use the rest line in place of the spin line.
  if (is_rotate && Contact_stops_spin()) {
    is_rotate = false;
    Reset_spin_visual();
  }
  is_ground = true;
  Cur_hit_count += 1;
  Zero_velocities();
  if (Contact_logs())
    eng::Log::info("hit_" + std::to_string(Cur_hit_count) + ",max_" + std::to_string(Hit_Count));
  // With Hit_Count 2 the first contact bounces and the second ends the flight; 1 or less ends it
  // at the first. The return keeps a bounce push off the bodies.
  if (Cur_hit_count >= Hit_Count) {
    SM->Change_State(Ground_state());
    return;
  }
  // The factor compounds: at 0.5, a force of (100, 200) becomes (50, 100), then (25, 50).
  Tumble_froce = Tumble_froce * reduce_number;
  Play_next_anim(false);
  // Gravity is still 0: the model rises, and the update's lift-off test
  // gives it back its gravity once it is above the floor line.
  Add_bounce_forces(Tumble_froce);
  After_bounce();
}

void Tumble_State_Base::Temble_again() {
  Zero_velocities();
  Cur_hit_count = 0;
  Play_next_anim(true);
  Relaunch_extras();
  Start_flight_physics();
}

void Tumble_State_Base::Enbale_Bound_trigger() {
  if (bound_flip) return;
  Character* o = character;
  // The extra 0.05 lets a wall that merely touches the owner's collider count as hit.
  float r = (o->circle_colider ? o->circle_colider->radius() : 0) + 0.05f;
  auto* wall = eng::PhysicsWorld::current().overlap_circle(o->position2(), r,
                                                             eng::Layers::mask({"Bound"}));
  if (!wall) return;
  bound_flip = true;
  o->flip_X(static_cast<float>(-o->cur_flip));
  if (o->rb) {
    eng::Vec2 v = o->rb->velocity();
    o->rb->set_velocity({-v.x, v.y});
  }
  // Later bounces reuse this force, so its x must turn too or the next one would push back into
  // the wall.
  Tumble_froce.x = -Tumble_froce.x;
}

void Tumble_State_Base::Exit_pose() {
  if (character->Modle) character->Modle->set_local_position({0, 0, 0});
  Reset_spin_visual();
}

void Tumble_State_Base::Exit_state() {
  Character* o = character;
  o->is_impact = false;
  Set_model_gravity(0);
  if (o->Modle_rb) o->Modle_rb->set_linear_drag(2);
  o->Disenable_modle_rb();
  if (o->rb) o->rb->set_linear_drag(2);
  Exit_pose();
  Exit_extras();
}

// Both ends of the range are excluded: 170 gives 90, while 0, 180 and 190 give -90.
float Drop_item_side(float z_angle) {
  float a = eng::wrap_degrees(z_angle);
  return a > 0 && a < 180 ? 90.0f : -90.0f;
}
