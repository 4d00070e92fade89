/*
 * Knocks down fighters that touch a car and runs the cars' crossings. Both trigger handlers
 * resolve the collider through fighter_of, then apply On_hurt followed by On_Tumble. Car_Attack
 * also remembers whom it struck until complite_anim empties the list: Car_control calls that when
 * a run ends, Move_Car_control just before a drive begins. Car_control only times an animation,
 * while Move_Car_control moves its own transform in fixed_update.
 */
#include "game/stage/Car.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/characters/Character.hpp"
#include "game/core/ArchiveData_manager.hpp"
#include "game/effects/Spawn_Mananger.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/player_control.hpp"

ENG_REGISTER_COMPONENT(Car);
ENG_REGISTER_COMPONENT(Car_Attack);
ENG_REGISTER_COMPONENT(Car_control);
ENG_REGISTER_COMPONENT(Move_Car_control);
ENG_METHOD(Car_control, Spawn_Car);
ENG_METHOD(Car_control, Car_Run_end);
ENG_METHOD(Car_Attack, complite_anim);

namespace {
// The fighter whose own object carries the collider (a model collider is not
// the fighter: a car hits each fighter through its root only), if it is in
// play: an enemy still asleep in a room not yet entered is not, since its
// knockdown would never run and it could never get up again.
Character* fighter_of(eng::Collider2D& c) {
  Character* h = c.game_object().get_component<Character>();
  return h && h->is_active ? h : nullptr;
}
}  // namespace

void Car::on_trigger_enter(eng::Collider2D& other) {
  Character* h = fighter_of(other);
  if (!h) return;
  Game_Data* session = Game_Data::Instance.get();
  if (other.game_object().layer() == eng::Layers::name_to_layer("Player") && session) {
    // The player's state is tested before the hit is applied, so it describes the moment of
    // contact and not the knockdown this car is about to cause.
    player_control* p = session->Player.get();
    if (p && p->Cur_state != state_Type_player::Tumble && p->on_dash_man)
      Set_Achievement_if_any(Achievement::自己吓自己);
  }
  eng::Vec3 me = transform().position();
  h->On_hurt(2, me.xy(), {0, 0}, 4, false);
  // The push leads away from the car; a fighter at exactly the car's x goes left. Only the upward
  // part scales with gravity.
  float s = h->transform().position().x > me.x ? 1.0f : -1.0f;
  float g = session ? session->Gravity_scale : 1.0f;
  h->On_Tumble({s * 350.0f, g * 100.0f}, true, 4, 0.5f);
}

void Car_Attack::visit_fields(eng::FieldVisitor& v) {
  v.field("damage", damage);
  v.field("take_list", take_list);
}

bool Car_Attack::already_hit(const Character* c) const {
  return std::any_of(attack_character.begin(), attack_character.end(),
                     [c](const eng::Ref<Character>& r) { return r.get() == c; });
}

void Car_Attack::on_trigger_enter(eng::Collider2D& other) {
  Character* h = fighter_of(other);
  if (!h) return;
  // This return comes before the fighter is recorded: one who enters with the model at 1.3 is let
  // through, but can still be hit on entering again at 0.5 during the same crossing.
  if (h->Modle && h->Modle->local_position().y > kJumpHeight) return;  // over the car
  if (already_hit(h)) return;
  attack_character.emplace_back(h);
  eng::Vec3 me = transform().position();
  h->On_hurt(damage, me.xy(), {0, 0}, 3, false);
  // The sideways push shrinks as the offset turns vertical: an offset of (3, 4, 0) normalizes to x
  // = 0.6 and gives 210 instead of 350.
  float d = (h->transform().position() - me).normalized().x;
  h->On_Tumble({d * 350.0f, 150.0f}, true, 4, 0.5f);
}

void Car_control::visit_fields(eng::FieldVisitor& v) {
  v.field("car_attack", car_attack);
  v.field("back_road_an", back_road_an);
  v.field("Car_spawn_time", Car_spawn_time);
}

void Car_control::update() {
  // The wait counts from the end of the previous run, not from its start. Car_run blocks a new one
  // until Car_Run_end has been called.
  if (Car_run || eng::Time::time() <= last_car_time + Car_spawn_time) return;
  Spawn_Car();
}

void Car_control::Spawn_Car() {
  Car_run = true;
  if (back_road_an) back_road_an->play("car_run");
}

void Car_control::Car_Run_end() {
  Car_run = false;
  if (car_attack) car_attack->complite_anim();
  last_car_time = eng::Time::time();
}

void Move_Car_control::visit_fields(eng::FieldVisitor& v) {
  v.field("smoke_point", smoke_point);
  v.field("car_modle", car_modle);
  v.field("attack", attack);
  v.field("speed", speed);
  v.field("direct", direct);
  v.field("Enbale_time", Enbale_time);
}

void Move_Car_control::awake() {
  is_enbale = false;
  Cur_Enbale_time = Enbale_time;
}

void Move_Car_control::fixed_update() {
  float dt = eng::Time::fixed_delta_time();
  if (is_enbale) {
    Drive(dt);
    return;
  }
  // Reached only between drives, so a car already on its way finishes the crossing before its
  // object is destroyed.
  Bound_Manager* rooms = Bound_Manager::Instance.get();
  if (rooms && rooms->Cur_Level > 0) {
    eng::World::current().destroy(&game_object());
    return;
  }
  Cur_Enbale_time -= dt;
  if (Cur_Enbale_time > 0) return;
  enbale_car();
  // Reset even when enbale_car returned early for want of room edges, so the next attempt comes a
  // full Enbale_time later.
  Cur_Enbale_time = Enbale_time;
}

void Move_Car_control::enbale_car() {
  Bound_Manager* rooms = Bound_Manager::Instance.get();
  if (!rooms || rooms->Level_Point.size() < 2 || !rooms->Level_Point[0] || !rooms->Level_Point[1])
    return;
  move_distance = 0;
  bool from_left = eng::Random::gameplay().range(0, 2) == 1;
  eng::Vec3 edge = from_left ? rooms->Level_Point[0]->position() : rooms->Level_Point[1]->position();
  direct.x = from_left ? 1.0f : -1.0f;
  if (car_modle) {
    eng::Vec3 s = car_modle->local_scale();
    // Taking the absolute value first makes the facing depend on this drive's side alone; plain
    // negation would turn the car around on two drives in a row from the same side.
    car_modle->set_local_scale({from_left ? -std::abs(s.x) : std::abs(s.x), s.y, s.z});
  }
  // With room edges at x = -10 and 20, a drive from the left starts at -15 and ends once x passes
  // 25.
  float x = from_left ? edge.x - kPastEdge : edge.x + kPastEdge;
  float y = edge.y + eng::Random::gameplay().range(-3.0f, 0.0f);
  transform().set_position({x, y, 0});
  if (attack) attack->complite_anim();
  is_enbale = true;
}

void Move_Car_control::Drive(float dt) {
  float step = speed * dt;
  eng::Vec3 p = transform().position();
  transform().set_position({p.x + direct.x * step, p.y + direct.y * step, p.z});
  // The sum is signed, hence the absolute value in the test below. With steps of 0.18 the twelfth
  // brings it to 2.16, past kSmokeEvery, and a puff is due; the count then restarts from zero.
  move_distance += direct.x * step;
  Bound_Manager* rooms = Bound_Manager::Instance.get();
  if (rooms && rooms->Level_Point.size() >= 2 && rooms->Level_Point[0] && rooms->Level_Point[1]) {
    float x = transform().position().x;
    if ((direct.x > 0 && x > rooms->Level_Point[1]->position().x + kPastEdge) ||
        (direct.x < 0 && x < rooms->Level_Point[0]->position().x - kPastEdge))
      is_enbale = false;
  }
  if (std::abs(move_distance) <= kSmokeEvery) return;
  move_distance = 0;
  if (Spawn_Mananger* fx = Spawn_Mananger::Instance.get(); fx && smoke_point)
    fx->Spawn_vxf(smoke_point->position(), "smoke_vxf", static_cast<int>(direct.x), false);
}
