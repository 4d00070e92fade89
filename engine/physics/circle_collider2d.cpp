/*
 * Derives a circle from the transform, taking the larger of the two world scales so that uneven
 * scaling still gives a true circle.
 */
#include "engine/physics/circle_collider2d.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"

namespace eng {

ENG_REGISTER_COMPONENT(CircleCollider2D);

void CircleCollider2D::set_radius(float r) {
  radius_ = r;
  shape_changed();
}

Shape2D CircleCollider2D::shape_from_transform() const {
  Vec2 s = world_scale();
  // Radius 0.5 under scale (2, 3) gives 1.5.
  return Shape2D::circle(world_center(), radius_ * std::max(s.x, s.y));
}

void CircleCollider2D::visit_fields(FieldVisitor& v) {
  Collider2D::visit_fields(v);
  v.field("radius", radius_);
}

}  // namespace eng
