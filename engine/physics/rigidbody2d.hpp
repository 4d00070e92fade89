#pragma once
// A body the physics moves: dynamic (forces, gravity, drag), kinematic
// (moved by its velocity or its transform only) or static. Colliders on its
// object and below it (down to the next Rigidbody2D) belong to it.
//
// The mass is kept here and handed to Box2D after every change that makes
// Box2D recompute it (type switch, fixture added or removed, rotation
// freeze): Box2D reports 0 for kinematic bodies and derives dynamic mass from
// fixture areas, while the game multiplies launch forces by the mass it set,
// whatever the type.
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

class b2Body;

namespace eng {

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode { Force, Impulse };

class Rigidbody2D : public Component {
  ENG_COMPONENT(Rigidbody2D)
 public:
  ~Rigidbody2D() override;

  BodyType body_type() const { return body_type_; }
  // Box2D drops a force already added when the type really changes.
  void set_body_type(BodyType t);
  float mass() const { return mass_; }
  void set_mass(float m);
  float gravity_scale() const { return gravity_scale_; }
  void set_gravity_scale(float s);
  float linear_drag() const { return linear_drag_; }
  // Each step the velocity is divided by (1 + step * drag), after forces.
  void set_linear_drag(float d);
  bool freeze_rotation() const { return freeze_rotation_; }
  void set_freeze_rotation(bool on);

  Vec2 velocity() const;
  void set_velocity(Vec2 v);
  float angular_velocity() const;  // degrees per second
  // Force: acts over the next physics step only (dv = F / m * step), even if
  // the velocity is set afterwards; waits when no step falls in this frame.
  // Impulse: dv = I / m at once. Both do nothing unless the body is dynamic.
  void add_force(Vec2 f, ForceMode mode = ForceMode::Force);
  // Where the body is in the physics world (the transform follows after a step).
  Vec2 position() const;

  void visit_fields(FieldVisitor& v) override;
  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsState;
  BodyType body_type_ = BodyType::Dynamic;
  float mass_ = 1;
  float gravity_scale_ = 1;
  float linear_drag_ = 0;
  float angular_drag_ = 0.05f;  // the editor engine's default; rotation is rarely free here
  bool freeze_rotation_ = false;
  Vec2 pending_velocity_;   // set before the body exists (inactive object)
  b2Body* body_ = nullptr;  // owned by the physics world
};

}  // namespace eng

// Scene files name the body type: "Dynamic", "Kinematic" or "Static".
ENG_ENUM_NAMES(eng::BodyType, {"Dynamic", eng::BodyType::Dynamic},
               {"Kinematic", eng::BodyType::Kinematic}, {"Static", eng::BodyType::Static});
