/*
 * Moves an element by the pointer's whole travel since the press, not step by step, so a
 * listener's own repositioning lasts only until the next drag step.
 */
#include "engine/ui/drag_handle.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {

void DragHandle::on_pointer_down(const PointerData& d) {
  if (!d.group_interactable) return;
  auto* rect = game_object().get_component<RectTransform>();
  if (!rect) return;
  dragging_ = true;
  start_ = rect->anchored_position();
  // The element's own scale is about its pivot: the parent's space is the
  // widget's space without it.
  Vec3 own = transform().local_scale();
  // With d.scale.x 2 and an own scale of 0.5 this is 4, so 40 canvas units of travel shift the
  // anchor by 10.
  parent_scale_ = {own.x != 0 ? d.scale.x / own.x : 1, own.y != 0 ? d.scale.y / own.y : 1};
  if (parent_scale_.x == 0) parent_scale_.x = 1;
  if (parent_scale_.y == 0) parent_scale_.y = 1;
  on_begin_drag_calls.invoke();
}

void DragHandle::on_drag(const PointerData& d) {
  if (!dragging_) return;
  auto* rect = game_object().get_component<RectTransform>();
  if (!rect) return;
  Vec2 moved = d.position - d.press_position;
  rect->set_anchored_position({start_.x + moved.x / parent_scale_.x, start_.y + moved.y / parent_scale_.y});
  on_drag_calls.invoke();
}

void DragHandle::finish() {
  // Release, cancel and disable can follow one another; only the first invokes the end calls.
  if (!dragging_) return;
  dragging_ = false;
  on_end_drag_calls.invoke();
}

}  // namespace eng
