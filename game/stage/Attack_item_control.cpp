/*
 * Answers each hit on the prop with a sound, a shake of its model and an impulse, and compares the
 * room counter with its own room each frame until its collider has to go.
 */
#include "game/stage/Attack_item_control.hpp"

#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/stage/Prop_hit.hpp"

ENG_REGISTER_COMPONENT(Attack_item_control);

void Attack_item_control::visit_fields(eng::FieldVisitor& v) {
  Character::visit_fields(v);
  v.field("move_speed", move_speed);
  v.field("on_level", on_level);
}

void Attack_item_control::awake() { rb = game_object().get_component<eng::Rigidbody2D>(); }

void Attack_item_control::update() {
  if (collider_off_) return;
  Bound_Manager* rooms = Bound_Manager::Instance.get();
  // Strictly greater: with on_level 0 the collider stays while Cur_Level is 0 and goes at 1. The
  // flag then ends this check.
  if (!rooms || rooms->Cur_Level <= on_level) return;
  collider_off_ = true;
  if (auto* c = game_object().get_component<eng::Collider2D>()) c->set_enabled(false);
}

void Attack_item_control::On_hurt(int, eng::Vec2 attacker_point, eng::Vec2, int, bool) {
  if (auto* a = Audio_Manager::Instance.get()) a->Play_vxf_audio(Audio_Type::SFX, "场景_木头打碎");
  Shake_prop_model(*this);
  if (!rb) return;
  // The crate's depth (z) takes part in the length, as the push always did.
  eng::Vec3 d = transform().position() - eng::Vec3{attacker_point.x, attacker_point.y, 0};
  // An offset of (3, 0, 4) normalizes to an x of 0.6, so a move_speed of 3 pushes with 1.8.
  eng::Vec3 dir = d.normalized();
  rb->add_force(eng::Vec2{dir.x, dir.y} * move_speed, eng::ForceMode::Impulse);
}
