#pragma once
// The on-screen stick: a knob in a ring. The pointer that goes down on the
// ring drives it until it is released, wherever it moves; then the stick is
// back at the centre with both values 0.
//
// The deflection is the pointer's offset from the ring's centre in ring
// radii, limited to length 1; below the dead zone it is 0. horizontal() and
// vertical() are its components in [-1, 1]; with snapping on, a deflected
// axis reads -1, 0 or +1 by the stick's direction in eight sectors (an axis
// reads 0 within 22.5 degrees of the other axis).
#include "engine/core/object.hpp"
#include "engine/ui/ui_element.hpp"

namespace eng {

class RectTransform;

class Joystick final : public UiElement {
  ENG_COMPONENT(Joystick)
 public:
  Joystick() : UiElement(kPointer) {}

  Ref<RectTransform> handle;  // the knob, a child centred on the ring
  float handle_range = 1;     // knob travel in ring radii
  float dead_zone = 0;        // deflections shorter than this read as 0
  bool snap_x = false;
  bool snap_y = false;

  float horizontal() const;
  float vertical() const;
  Vec2 direction() const { return input_; }  // unsnapped
  bool held() const { return held_; }

  void visit_fields(FieldVisitor& v) override;
  void on_pointer_down(const PointerData& d) override;
  void on_drag(const PointerData& d) override;
  void on_pointer_up(const PointerData&) override { release(); }
  void on_pointer_cancel() override { release(); }
  void on_disable() override { release(); }

 private:
  void follow(const PointerData& d);
  void release();
  void place_handle(Vec2 offset);
  Vec2 input_;
  bool held_ = false;
};

// One axis of a stick direction snapped to -1, 0 or +1 (see above).
float snap_axis(Vec2 input, bool horizontal_axis);

}  // namespace eng
