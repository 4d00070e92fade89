#pragma once
// A circle collider; the radius scales with the largest absolute world scale.
#include "engine/physics/collider2d.hpp"

namespace eng {

class CircleCollider2D : public Collider2D {
  ENG_COMPONENT(CircleCollider2D)
 public:
  float radius() const { return radius_; }
  void set_radius(float r);
  Shape2D shape_from_transform() const override;
  void visit_fields(FieldVisitor& v) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace eng
