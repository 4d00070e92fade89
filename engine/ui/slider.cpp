/*
 * Maps a pointer along the rect to a value in 0..1 and shows it through the anchors of the fill
 * and the handle. Press and drag pass through set_from_pointer() to set_value().
 */
#include "engine/ui/slider.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {

void Slider::visit_fields(FieldVisitor& v) {
  visit_selectable_fields(v);
  v.field("value", value_);
  v.field("direction", direction);
  v.field("fill", fill);
  v.field("handle", handle);
  v.field("onValueChanged", on_value_changed);
}

void Slider::set_value(float v) {
  v = clamp01(v);
  // Comparing after the clamp means dragging further past an end does not notify again.
  if (v == value_) return;  // exact: only a real change notifies
  value_ = v;
  show_value();
  // Runs last, so a callback sees the value and the anchors already updated.
  on_value_changed.invoke(value_);
}

void Slider::set_value_without_notify(float v) {
  value_ = clamp01(v);
  show_value();
}

void Slider::show_value() {
  bool h = direction == SliderDirection::Horizontal;
  if (RectTransform* f = fill.get()) {
    f->anchor_min = {0, 0};
    f->anchor_max = h ? Vec2{value_, 1} : Vec2{1, value_};
  }
  if (RectTransform* k = handle.get()) {
    // The anchors meet along the sliding axis, at 0.25 for a value of 0.25, and stretch across the
    // other.
    k->anchor_min = h ? Vec2{value_, 0} : Vec2{0, value_};
    k->anchor_max = h ? Vec2{value_, 1} : Vec2{1, value_};
  }
}

void Slider::on_pointer_down(const PointerData& d) {
  Selectable::on_pointer_down(d);
  if (held()) set_from_pointer(d);
}

void Slider::on_drag(const PointerData& d) {
  Selectable::on_drag(d);
  // Checked again on each drag: a slider disabled while held stops following.
  if (held() && can_act(d)) set_from_pointer(d);
}

void Slider::set_from_pointer(const PointerData& d) {
  const Rect& r = d.rect;
  // With x = 100 and w = 200, a pointer at 150 gives 0.25; set_value() clamps positions outside
  // the rect.
  float t = direction == SliderDirection::Horizontal ? (r.w > 0 ? (d.position.x - r.x) / r.w : 0)
                                                     : (r.h > 0 ? (d.position.y - r.y) / r.h : 0);
  set_value(t);
}

}  // namespace eng
