/*
 * Holds what fighters and the things they carry have in common: facing, velocity, health, burning,
 * holding a ball and the places where hit effects appear. inite_Component has to run first, since
 * it caches the bodies, the skeleton player and the gravity scale that the other methods use. From
 * then on update drives the carried target, the fire and the current state. Damage goes through
 * On_hurt to On_dead, while a tread or a blast adds On_Tumble, which makes the character drop its
 * ball.
 */
#include "game/characters/Character.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/audio/Audio_Play.hpp"
#include "game/characters/Attack_Trigger.hpp"
#include "game/characters/Blob_Shadow.hpp"
#include "game/effects/Spawn_Mananger.hpp"
#include "game/level/Game_Data.hpp"

ENG_REGISTER_COMPONENT(Character);

float Game_gravity_scale() {
  // Without a Game_Data instance the factor is 1, which leaves the forces multiplied by it
  // unchanged.
  Game_Data* g = Game_Data::Instance.get();
  return g ? g->Gravity_scale : 1.0f;
}

void Character::visit_fields(eng::FieldVisitor& v) {
  v.field("cur_flip", cur_flip);
  v.field("speed", speed);
  v.field("OnGround_time", OnGround_time);
  v.field("attack_size", attack_size);
  v.field("attack_point", attack_point);
  v.field("Ball_Point", Ball_Point);
  v.field("damage", damage);
  v.field("shoot_damage", shoot_damage);
  v.field("body_trans", body_trans);
  v.field("Modle", Modle);
  v.field("anim_trans", anim_trans);
  v.field("hit_point", hit_point);
  v.field("Modle_rb", Modle_rb);
  v.field("at", at);
  v.field("state_list", state_list);
  v.field("state_spine__list", state_spine__list);
  v.field("hurt_event", hurt_event);
  v.field("Max_Health", Max_Health);
  v.field("Cur_Health", Cur_Health);
  v.field("Is_drop_item", Is_drop_item);
  v.field("dont_person", dont_person);
  v.field("is_active", is_active);
  v.field("is_die", is_die);
  v.field("fire_time", fire_time);
  v.field("is_spine", is_spine);
  v.field("Enemy_name", Enemy_name);
  v.field("Cur_state", Cur_state);
}

void Character::update() {
  if (!is_active) return;
  Update_action();
  eng::Vec3 p = transform().position();
  // Depth is taken from the floor line after the state has moved the object: at y -1.5, z becomes
  // -1.5, so a fighter lower on the screen is nearer. An inactive character skips this along with
  // its state.
  transform().set_position({p.x, p.y, p.y});
}

eng::Vec2 Character::position2() const { return transform().position().xy(); }

eng::SkeletonAnimation* Character::skeleton_animation() const {
  // Null without a player and also for a player of another kind; callers must handle both.
  return dynamic_cast<eng::SkeletonAnimation*>(spine);
}

eng::Vec3 Character::Hit_point(bool launch) const {
  const eng::SkeletonAnimation* sk = skeleton_animation();
  const eng::SkeletonData* d = sk ? sk->data() : nullptr;
  if (d) {
    int torso = d->find_bone("torso"), head = d->find_bone("head");
    if (torso >= 0 && head >= 0) {
      eng::Vec3 waist = sk->bone_world_position(torso);  // the torso bone starts at the waist
      if (launch || Cur_state == state_Type_player::Tumble) return waist;
      eng::Vec3 neck = sk->bone_world_position(head);
      // With the waist at y 1.0 and the neck at y 1.5, the point is at y 1.3.
      return waist + (neck - waist) * 0.6f;  // the chest, below the shoulders
    }
  }
  // Without those bones: the template's chest anchor, else the old spot.
  eng::Vec3 base = hit_point        ? hit_point->position()
                   : anim_trans     ? anim_trans->position()
                                    : transform().position();
  // Spawn_hurt_vxf and hit_effect_point subtract hurt_lift again, so on this path their anchor is
  // exactly base.
  return base + eng::Vec3{0, Spawn_Mananger::hurt_lift, 0};
}

void Character::Spawn_hurt_vxf(bool is_player, bool launch, int32_t flip) {
  if (auto* fx = Spawn_Mananger::Instance.get())
    fx->Spawn_vxf(Hit_point(launch) - eng::Vec3{0, Spawn_Mananger::hurt_lift, 0}, "hurt", flip, is_player);
}

void Character::inite_Component() {
  gravity_scale = Game_gravity_scale();
  rb = game_object().get_component<eng::Rigidbody2D>();
  an = game_object().get_component<eng::FramePlayer>();
  circle_colider = game_object().get_component<eng::CircleCollider2D>();
  // Has to come before Bind_anim_events, which finds the skeleton through spine.
  if (anim_trans) spine = anim_trans->game_object().get_component<eng::SkeletonPlayer>();
  if (auto* ap = game_object().get_component<Audio_Play>()) audio_play = ap;
  // Every fighter and prop that can leave the floor has its shadow on the floor line.
  if (Modle && !game_object().get_component<Blob_Shadow>())
    game_object().add_component<Blob_Shadow>()->height_from = Modle;
  Bind_anim_events();
}

void Character::Bind_anim_events() {
  auto* sk = skeleton_animation();
  // events_bound_ is set only once skeleton data is there, so a call that came too early can be
  // repeated, while a later one cannot bind every handler twice.
  if (!sk || events_bound_ || !sk->data()) return;
  events_bound_ = true;
  std::set<std::string> names;  // sorted: handlers bind in a fixed order
  // The set also folds repeats: a name used in five animations gets one handler, so one event
  // makes one call.
  for (const auto& anim : sk->data()->animations())
    for (const auto& e : anim.events) names.insert(e.name);
  for (const std::string& name : names) {
    const eng::MethodInfo* m = eng::MethodTable::instance().find(*this, name);
    // An event binds only to a registered method of the same name that takes no argument; other
    // names are passed over silently.
    if (!m || m->arg != eng::ArgType::None) continue;
    sk->on_event(name, *this, [this, m](const eng::EventKey&) { m->call(*this, {}); });
  }
}

void Character::Inite_state() {
  // This alone does not revive a character: is_die and is_active keep their values.
  Cur_Health = Max_Health;
  SM = State_Machine();
}

void Character::Update_action() {
  if (had_Ball && Take_target)
    Take_target->transform().set_local_position({Ball_Point.x, Ball_Point.y, -0.01f});
  // The fire ends on landing or when Cur_fire_time runs out, whichever comes first; the frame that
  // ends it still spawns smoke.
  if (is_Fire) {
    Spawn_Mananger* fx = Spawn_Mananger::Instance.get();
    eng::Vec3 at_model = Modle ? Modle->position() : transform().position();
    if (Cur_state == state_Type_player::OnGround) {
      if (fx) fx->Spawn_Fire_smoke(at_model);
      is_Fire = false;
    }
    Cur_fire_time -= eng::Time::delta_time();
    if (Cur_fire_time <= 0) is_Fire = false;
    if (fx) fx->Spawn_Fire_smoke(at_model);
  }
  if (SM.Cur_state) SM.Cur_state->Update_state();
}

const Spine_Anim_Asset* Character::Get_state_anim(state_Type_player state) {
  // The first entry of the state wins. The result points into that entry, so it must not be kept
  // across changes to the list, and a later call for the same state overwrites it.
  for (auto& e : state_spine__list) {
    if (e.type != state) continue;
    // The skeleton knows the real length; the entry's duration stands in
    // for a fighter without one.
    float d = spine ? spine->animation_duration(e.state_anim) : 0;
    e.asset = {e.state_anim, d > 0 ? d : e.duration};
    return &e.asset;
  }
  return nullptr;
}

void Character::flip_X(float face) {
  // The product is positive when already facing that way and 0 for no direction, so only an
  // opposite sign turns: cur_flip 1 with face -0.3 gives -0.3 and becomes -1.
  if (static_cast<float>(cur_flip) * face >= 0) return;
  cur_flip = face > 0 ? 1 : -1;
  if (body_trans) body_trans->set_local_scale({static_cast<float>(cur_flip), 1, 1});
}

void Character::Move(eng::Vec2 move_dir, float _speed) {
  // The direction is not normalised: (1, 1) at speed 2 gives a velocity of (2, 2).
  if (rb) rb->set_velocity(move_dir * _speed);
}

void Character::zero_Velocity() {
  // Root and model have separate bodies, so stopping only one would leave the other moving.
  if (rb) rb->set_velocity({});
  if (Modle_rb) Modle_rb->set_velocity({});
}

void Character::Enable_modle_rb() {
  if (Modle_rb) Modle_rb->set_body_type(eng::BodyType::Dynamic);
}

void Character::Disenable_modle_rb() {
  // A kinematic body ignores forces and gravity, so the model moves only by the velocity or
  // position it is given.
  if (Modle_rb) Modle_rb->set_body_type(eng::BodyType::Kinematic);
}

void Character::On_hurt(int dmg, eng::Vec2, eng::Vec2, int, bool) {
  if (dont_person) return;
  // Listeners run before the health changes, so they still read the old Cur_Health.
  hurt_event.invoke();
  // Damage equal to the health left is fatal: 10 health dies from 10 damage and keeps 1 after 9.
  if (Cur_Health - static_cast<float>(dmg) <= 0) {
    Cur_Health = 0;
    On_dead();
  } else {
    Cur_Health -= static_cast<float>(dmg);
  }
}

void Character::On_dead() { is_die = true; }

void Character::On_Tread(eng::Vec2 attacker_point) {
  // Tested here because On_hurt itself does not look at is_die.
  if (is_die) return;
  if (auto* a = Audio_Manager::Instance.get()) a->Play_Random_auido("打击");
  On_hurt(10, attacker_point, {0, 0}, 1, false);
  // The push is against the facing: (-50, 50) for cur_flip 1, (50, 50) for -1.
  On_Tumble({static_cast<float>(cur_flip) * -50.0f, 50.0f}, false, 2, 0.5f);
}

// Passing true picks the backward throw in Un_Take_Ball; with no ball held, nothing happens.
void Character::On_Tumble(eng::Vec2, bool, int, float) { Un_Take_Ball(true, false); }

void Character::Explode_Fly(eng::Vec3 attacker_point) {
  if (dont_person) return;
  On_hurt(5, attacker_point.xy(), {0, 0}, 2, false);
  float x = transform().position().x;
  float d = std::fabs(x - attacker_point.x);
  // 1 at the blast's x, 0 at 0.2 units, -1.5 from 0.5 units on (no lower clamp).
  float k = 1.0f - 0.5f * std::min(d / 0.1f, 5.0f);
  float s = x > attacker_point.x ? 1.0f : -1.0f;
  // At 0.1 units to the right of the blast k is 0.5, so with gravity_scale 1 the force is (100,
  // 125).
  On_Tumble({s * 200.0f * k, gravity_scale * 250.0f * k}, true, 4, 0.7f);
  is_Fire = true;
  Cur_fire_time = fire_time;
}

void Character::Call_clear_shoes(eng::Transform* shoes) {
  if (Clear_Shoes) return;
  shoes_trans = shoes;
  Clear_Shoes = true;
  // The walk state was entered before Clear_Shoes was set, so its Enter_state runs again with the
  // new values in place.
  if (Cur_state == state_Type_player::walk && SM.Cur_state) SM.Cur_state->Enter_state();
}

bool Character::Get_Ball(Character* charecter) {
  if (had_Ball || is_Take || !charecter) return false;
  had_Ball = true;
  Take_target = charecter;
  // The parent is set first because the local position below is measured in the new parent's
  // space.
  if (body_trans) charecter->transform().set_parent(body_trans.get());
  charecter->transform().set_local_position({Ball_Point.x, Ball_Point.y, 0});
  is_Take = true;
  return true;
}

void Character::Un_Take_Ball(bool Passivity, bool) {
  if (!had_Ball) return;
  eng::Log::info("ball");
  // Hold the ball before the field is cleared: it is dropped afterwards.
  Character* ball = Take_target.get();
  if (ball) {
    // Moved while still a child, so the 0.5 is measured in the carrier's space.
    ball->transform().set_local_position({0.5f, 0, 0});
    ball->transform().set_parent(nullptr);
  }
  Take_target.reset();
  float f = static_cast<float>(cur_flip);
  // Facing right with gravity_scale 1, a forced drop flies back with (-200, 300) and a deliberate
  // one forward with (280, 150). Only the x part is scaled.
  eng::Vec2 force = Passivity ? eng::Vec2{gravity_scale * f * -200.0f, 300.0f}
                              : eng::Vec2{gravity_scale * f * 280.0f, 150.0f};
  if (ball) ball->On_Drop(force);
  // Cleared even when the ball no longer exists; otherwise Get_Ball would refuse the next one.
  had_Ball = false;
  is_Take = false;
}

void Character::Play_smoke_vxf(bool is_big) {
  Spawn_Mananger* fx = Spawn_Mananger::Instance.get();
  if (!fx) return;
  // Only movement to the right gives 1; standing still or having no body counts as left.
  int face = rb && rb->velocity().x > 0 ? 1 : -1;
  fx->Spawn_vxf(transform().position(), is_big ? "smoke_vxf_big" : "smoke_vxf", face, false);
}

// Gives the anchor that Spawn_hurt_vxf uses for a hit that does not launch: the waist while
// tumbling, otherwise the chest.
eng::Vec3 Character::hit_effect_point() const {
  // The anchor the "hurt" effect is lifted from, so it shows at Hit_point.
  return Hit_point(false) - eng::Vec3{0, Spawn_Mananger::hurt_lift, 0};
}
