#include "engine/ui/rect_transform.hpp"

#include "engine/scene/game_object.hpp"

namespace eng {

Vec2 RectTransform::anchored_position() const { return transform().local_position().xy(); }

void RectTransform::set_anchored_position(Vec2 p) {
  Vec3 cur = transform().local_position();
  transform().set_local_position({p.x, p.y, cur.z});
}

void RectTransform::visit_fields(FieldVisitor& v) {
  v.field("anchor_min", anchor_min);
  v.field("anchor_max", anchor_max);
  v.field("pivot", pivot);
  v.field("size", size);
  // Stored in the transform; also accepted here so layouts read in one place.
  Vec2 pos = anchored_position();
  v.field("anchored_position", pos);
  if (pos != anchored_position()) set_anchored_position(pos);
}

Rect layout_rect(const Rect& parent, Vec2 anchor_min, Vec2 anchor_max, Vec2 pivot, Vec2 size,
                 Vec2 anchored_position) {
  Vec2 lo{parent.x + parent.w * anchor_min.x, parent.y + parent.h * anchor_min.y};
  Vec2 hi{parent.x + parent.w * anchor_max.x, parent.y + parent.h * anchor_max.y};
  Vec2 span = hi - lo;
  Vec2 wh = span + size;
  // The anchors' reference point is where the pivot would sit with no offset.
  Vec2 pivot_at{lo.x + span.x * pivot.x + anchored_position.x,
                lo.y + span.y * pivot.y + anchored_position.y};
  return {pivot_at.x - wh.x * pivot.x, pivot_at.y - wh.y * pivot.y, wh.x, wh.y};
}

}  // namespace eng
