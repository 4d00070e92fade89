#pragma once
// A box collider; it turns with its transform and its size scales with the
// absolute world scale.
#include "engine/physics/collider2d.hpp"

namespace eng {

class BoxCollider2D : public Collider2D {
  ENG_COMPONENT(BoxCollider2D)
 public:
  Vec2 size() const { return size_; }
  void set_size(Vec2 s);
  Shape2D shape_from_transform() const override;
  void visit_fields(FieldVisitor& v) override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace eng
