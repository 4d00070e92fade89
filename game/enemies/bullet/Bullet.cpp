/*
 * Flies a projectile, checks what it touches and removes it, with return_time as the one countdown
 * for both flight and break-up. is_hit ends the flight and blocks further hits. inite_bullet must
 * run before the first update: with the default return_time of 0 that update would already remove
 * the bullet.
 */
#include "game/enemies/bullet/Bullet.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/characters/Character.hpp"

ENG_REGISTER_COMPONENT(Bullet);

void Bullet::visit_fields(eng::FieldVisitor& v) {
  v.field("fly_speed", fly_speed);
  v.field("check_radious", check_radious);
  v.field("modle", modle);
  v.field("body", body);
  v.field("is_hit", is_hit);
  v.field("an", an);
  v.field("fly_time", fly_time);
  v.field("anim_time", anim_time);
  v.field("return_time", return_time);
}

void Bullet::inite_bullet(int flt_direct) {
  is_hit = false;
  if (body) body->set_local_scale({flt_direct == 1 ? 1.0f : -1.0f, 1, 1});
  return_time = fly_time;
  // Changes the speed in place, so call it once per bullet: a second call with -1 would turn -4
  // back into 4.
  fly_speed *= static_cast<float>(flt_direct);
}

void Bullet::update() {
  if (!is_hit) Fly();
  return_time -= eng::Time::delta_time();
  if (return_time <= 0) returun_bullet();
}

void Bullet::Fly() {
  eng::Transform& t = transform();
  // The axis follows the rotation and the sign comes from fly_speed: unrotated at -4, a step of
  // 0.02 s moves it by -0.08 in x.
  eng::Vec3 along = t.rotation().rotate({1, 0, 0});
  t.set_position(t.position() + along * (fly_speed * eng::Time::delta_time()));
}

void Bullet::on_trigger_enter(eng::Collider2D& other) {
  if (is_hit) return;
  // The collider's own object carries the fighter (its root collider).
  if (auto* c = other.game_object().get_component<Character>()) attack_check(*c);
}

void Bullet::attack_check(Character& character) {
  eng::Log::info("find_play");
  eng::Vec3 at = modle ? modle->transform().position() : transform().position();
  eng::Collider2D* body_hit = eng::PhysicsWorld::current().overlap_circle(
      at.xy(), check_radious, eng::Layers::mask({"P_modle"}));
  if (!body_hit) return;
  // The player's body collider sits below its root: the nearest fighter above it.
  eng::Transform* up = body_hit->transform().parent();
  Character* owner = up ? up->game_object().get_component_in_parent<Character>() : nullptr;
  if (!owner) return;
  eng::Log::info("is_play");
  // The body found must belong to the fighter that was touched; another fighter's contact near the
  // player does not count.
  if (owner != &character) return;
  eng::Log::info("attack_play");
  character.On_hurt(5, transform().position().xy(), {0, 0}, 0, false);
  is_hit = true;
  // Replaces the remaining flight time: with 5 s left, the bullet still goes after 1.3.
  return_time = anim_time;
  if (an) an->play("Bullet_drop");
}

void Bullet::returun_bullet() {
  is_hit = false;
  // Skips the call when removal is already under way.
  if (!destroying()) eng::destroy(&game_object());
}
