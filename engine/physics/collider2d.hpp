#pragma once
// A collision shape on an object. It belongs to the nearest Rigidbody2D on
// its object or up its parents; without one it sits on a static body of its
// own object. Its layer is its object's layer. A trigger takes part only in
// our trigger pass and in queries, never in solid contacts. Disabling it (or
// its object) removes its fixture, and its trigger pairs end at once.
#include "engine/core/math.hpp"
#include "engine/physics/shape2d.hpp"
#include "engine/scene/component.hpp"

class b2Fixture;

namespace eng {

class Rigidbody2D;
struct PhysicsBody;

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool is_trigger() const { return is_trigger_; }
  void set_is_trigger(bool on);
  Vec2 offset() const { return offset_; }
  void set_offset(Vec2 o);
  // The body this collider belongs to; null for a static collider.
  Rigidbody2D* attached_rigidbody() const;
  // Where the shape is now in the physics world (after the last sync).
  Shape2D world_shape() const;
  // Where the shape is by the transforms (what the next sync will use).
  virtual Shape2D shape_from_transform() const = 0;

  void visit_fields(FieldVisitor& v) override;
  void on_enable() override;
  void on_disable() override;

 protected:
  Collider2D() = default;
  // A size or radius changed: the fixture is rebuilt at the next sync.
  void shape_changed();
  // Absolute world scale of the collider's transform, x and y.
  Vec2 world_scale() const;
  Vec2 world_center() const;  // the offset carried through the transform

  Vec2 offset_;
  bool is_trigger_ = false;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsState;
  friend class TriggerTracker;
  b2Fixture* fixture_ = nullptr;  // owned by Box2D; null while disabled
  PhysicsBody* home_ = nullptr;   // the body its fixture hangs on
  Shape2D local_;                 // the shape in its body's frame
  int layer_ = 0;                 // the layer its fixture was filtered for
  int index_proxy_ = -1;          // its proxy in the trigger tree; -1 when not there
};

}  // namespace eng
