/*
 * Turns the held pointer's position into a stick vector and moves the knob to match. Press and
 * drag both end in follow(), which computes the vector; release, cancel and disable all end in
 * release(), which zeroes it. Snapping is applied only when an axis is read, so input_ keeps the
 * unsnapped direction.
 */
#include "engine/ui/joystick.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {

float snap_axis(Vec2 input, bool horizontal_axis) {
  float value = horizontal_axis ? input.x : input.y;
  // This also keeps the zero vector away from normalized().
  if (value == 0) return 0;
  // Angle from straight up, 0..180 degrees.
  float angle = std::acos(std::clamp(input.normalized().y, -1.0f, 1.0f)) * kRad2Deg;
  // For input (0.3, 0.9) the angle is about 18 degrees, so horizontal reads 0 and vertical reads
  // 1.
  bool zero =
      horizontal_axis ? (angle < 22.5f || angle > 157.5f) : (angle > 67.5f && angle < 112.5f);
  if (zero) return 0;
  return value > 0 ? 1.0f : -1.0f;
}

float Joystick::horizontal() const { return snap_x ? snap_axis(input_, true) : input_.x; }
float Joystick::vertical() const { return snap_y ? snap_axis(input_, false) : input_.y; }

void Joystick::visit_fields(FieldVisitor& v) {
  v.field("handle", handle);
  v.field("handle_range", handle_range);
  v.field("dead_zone", dead_zone);
  v.field("snap_x", snap_x);
  v.field("snap_y", snap_y);
}

void Joystick::on_pointer_down(const PointerData& d) {
  // A refused press leaves held_ false, so its later drags do nothing.
  if (!d.group_interactable) return;
  held_ = true;
  follow(d);
}

void Joystick::on_drag(const PointerData& d) {
  if (held_) follow(d);
}

void Joystick::follow(const PointerData& d) {
  const Rect& r = d.rect;
  float radius = std::min(r.w, r.h) * 0.5f;
  // A ring without area keeps the last input and avoids dividing by zero.
  if (radius <= 0) return;
  Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  Vec2 v = (d.position - centre) / radius;
  float len = v.length();
  if (len < dead_zone || len <= 0)
    v = {};
  else if (len > 1)
    v = v / len;
  input_ = v;
  // The knob lives in the ring's own space, which the ring's scale shrinks.
  Vec2 off = v * (radius * handle_range);
  place_handle({d.scale.x != 0 ? off.x / d.scale.x : 0, d.scale.y != 0 ? off.y / d.scale.y : 0});
}

void Joystick::release() {
  held_ = false;
  input_ = {};
  place_handle({});
}

void Joystick::place_handle(Vec2 offset) {
  if (RectTransform* h = handle.get()) h->set_anchored_position(offset);
}

}  // namespace eng
