#include "engine/physics/box_collider2d.hpp"

#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"

namespace eng {

ENG_REGISTER_COMPONENT(BoxCollider2D);

void BoxCollider2D::set_size(Vec2 s) {
  size_ = s;
  shape_changed();
}

Shape2D BoxCollider2D::shape_from_transform() const {
  // The box's own x axis in the world gives its turn; a mirrored transform
  // gives the same box turned half a turn.
  Vec3 ax = transform().world().linear * Vec3{1, 0, 0};
  Vec2 s = world_scale();
  float angle = std::atan2(ax.y, ax.x);
  return Shape2D::box(world_center(),
                      {std::fabs(size_.x) * 0.5f * s.x, std::fabs(size_.y) * 0.5f * s.y}, angle);
}

void BoxCollider2D::visit_fields(FieldVisitor& v) {
  Collider2D::visit_fields(v);
  v.field("size", size_);
}

}  // namespace eng
