/*
 * Keeps a body's settings in the component and hands them to Box2D once a body exists. Setters
 * store their value first and touch Box2D only when body_ is set, so they also work before the
 * body is made. Type and mass changes go through PhysicsWorld, while gravity, linear drag and
 * velocity go straight to the b2Body. Waking, enabling, disabling and destruction are reported to
 * PhysicsWorld, which owns the body.
 */
#include "engine/physics/rigidbody2d.hpp"

#include <algorithm>

#include "engine/physics/detail/physics_state.hpp"
#include "engine/scene/registry.hpp"

namespace eng {

ENG_REGISTER_COMPONENT(Rigidbody2D);

namespace {
constexpr float kMinMass = 1e-4f;  // Box2D needs a positive mass to move a dynamic body
PhysicsWorld& physics_of(const Component& c) { return PhysicsWorld::of(c.game_object().world()); }
}  // namespace

Rigidbody2D::~Rigidbody2D() {
  // Normally on_destroy has run; this covers a body built for a component
  // that never woke up.
  if (body_)
    if (PhysicsWorld* p = PhysicsWorld::find(game_object().world())) p->body_destroyed(*this);
}

void Rigidbody2D::visit_fields(FieldVisitor& v) {
  v.field("body_type", body_type_);
  v.field("mass", mass_);
  v.field("gravity_scale", gravity_scale_);
  v.field("linear_drag", linear_drag_);
  v.field("angular_drag", angular_drag_);
  v.field("freeze_rotation", freeze_rotation_);
}

void Rigidbody2D::awake() {
  // visit_fields hands out mass_ directly, past the limit in set_mass, so the limit is applied
  // again before the physics world sees the component.
  mass_ = std::max(mass_, kMinMass);
  physics_of(*this).body_awake(*this);
}
void Rigidbody2D::on_enable() { physics_of(*this).body_enabled_changed(*this, true); }
void Rigidbody2D::on_disable() {
  // find can come back null, and then there is nothing to notify.
  if (PhysicsWorld* p = PhysicsWorld::find(game_object().world()))
    p->body_enabled_changed(*this, false);
}
void Rigidbody2D::on_destroy() {
  if (PhysicsWorld* p = PhysicsWorld::find(game_object().world())) p->body_destroyed(*this);
}

void Rigidbody2D::set_body_type(BodyType t) {
  if (t == body_type_) return;
  body_type_ = t;
  if (body_) physics_of(*this).body_type_changed(*this);
}

void Rigidbody2D::set_mass(float m) {
  mass_ = std::max(m, kMinMass);
  if (body_) physics_of(*this).body_mass_changed(*this);
}

void Rigidbody2D::set_gravity_scale(float s) {
  gravity_scale_ = s;
  if (body_) body_->SetGravityScale(s);
}

void Rigidbody2D::set_linear_drag(float d) {
  linear_drag_ = d;
  if (body_) body_->SetLinearDamping(d);
}

void Rigidbody2D::set_freeze_rotation(bool on) {
  freeze_rotation_ = on;
  if (!body_) return;
  body_->SetFixedRotation(on);  // Box2D recomputes the mass here
  // Must follow SetFixedRotation: in the other order the mass Box2D derives would replace mass_.
  physics_of(*this).body_mass_changed(*this);
}

Vec2 Rigidbody2D::velocity() const {
  return body_ ? from_b2(body_->GetLinearVelocity()) : pending_velocity_;
}

void Rigidbody2D::set_velocity(Vec2 v) {
  if (body_)
    body_->SetLinearVelocity(to_b2(v));  // a static body ignores it
  else
    pending_velocity_ = v;
}

float Rigidbody2D::angular_velocity() const {
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : 0.0f;
}

void Rigidbody2D::add_force(Vec2 f, ForceMode mode) {
  // Without a body the force is dropped, whereas set_velocity keeps its value. The true passed
  // below wakes a sleeping body, which would otherwise ignore the push.
  if (!body_) return;
  if (mode == ForceMode::Force)
    body_->ApplyForceToCenter(to_b2(f), true);
  else
    body_->ApplyLinearImpulseToCenter(to_b2(f), true);
}

Vec2 Rigidbody2D::position() const {
  return body_ ? from_b2(body_->GetPosition()) : transform().position().xy();
}

}  // namespace eng
