/*
 * Links a collider component to the physics of its world and gives derived shapes their world
 * scale and centre. Enabling and disabling hand it over and take it back; setters store the new
 * value first and report it only while fixture_ is set. The disable and destructor paths use find
 * and accept null.
 */
#include "engine/physics/collider2d.hpp"

#include <cmath>

#include "engine/physics/detail/physics_state.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace eng {

namespace {
Vec2 xy(Vec3 v) { return {v.x, v.y}; }
}  // namespace

Collider2D::~Collider2D() {
  if (fixture_)
    if (PhysicsWorld* p = PhysicsWorld::find(game_object().world()))
      p->collider_gone_quietly(*this);
}

void Collider2D::visit_fields(FieldVisitor& v) {
  v.field("is_trigger", is_trigger_);
  v.field("offset", offset_);
}

void Collider2D::on_enable() { PhysicsWorld::of(game_object().world()).collider_enabled(*this); }

void Collider2D::on_disable() {
  if (PhysicsWorld* p = PhysicsWorld::find(game_object().world())) p->collider_disabled(*this);
}

void Collider2D::set_is_trigger(bool on) {
  if (on == is_trigger_) return;
  is_trigger_ = on;
  if (fixture_) PhysicsWorld::of(game_object().world()).collider_filter_changed(*this);
}

void Collider2D::set_offset(Vec2 o) {
  offset_ = o;
  shape_changed();
}

void Collider2D::shape_changed() {
  if (fixture_) PhysicsWorld::of(game_object().world()).collider_shape_changed(*this);
}

Rigidbody2D* Collider2D::attached_rigidbody() const {
  // An attached collider answers from its body record, which gives null for a static body; the
  // walk up the parents serves one that is not attached.
  if (home_) return home_->rb;
  for (const Transform* t = &transform(); t; t = t->parent())
    for (auto& comp : t->game_object().components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && !rb->destroying()) return rb;
  return nullptr;
}

Shape2D Collider2D::world_shape() const { return PhysicsState::world_shape(*this); }

Vec2 Collider2D::world_scale() const {
  const Mat3& m = transform().world().linear;
  // Lengths drop the sign, so a mirrored x scale of -2 gives 2.
  Vec3 ax = m * Vec3{1, 0, 0}, ay = m * Vec3{0, 1, 0};
  return {xy(ax).length(), xy(ay).length()};
}

Vec2 Collider2D::world_center() const { return xy(transform().world().apply(Vec3(offset_))); }

}  // namespace eng
