#pragma once
// A UI element the pointer moves: the pointer that goes down on it carries it
// (its anchored position follows the pointer, one to one on the canvas) until
// it is released. What the move means is the listeners' business: they hear
// the drag begin, every step and its end, and may move the element again
// (keep it on screen, put it back).
#include "engine/scene/bound_call.hpp"
#include "engine/ui/ui_element.hpp"

namespace eng {

class DragHandle final : public UiElement {
  ENG_COMPONENT(DragHandle)
 public:
  DragHandle() : UiElement(kPointer) {}

  Callback<> on_begin_drag_calls{"DragHandle.onBeginDrag"};
  Callback<> on_drag_calls{"DragHandle.onDrag"};
  Callback<> on_end_drag_calls{"DragHandle.onEndDrag"};

  void visit_fields(FieldVisitor& v) override {
    v.field("onBeginDrag", on_begin_drag_calls);
    v.field("onDrag", on_drag_calls);
    v.field("onEndDrag", on_end_drag_calls);
  }
  void on_pointer_down(const PointerData& d) override;
  void on_drag(const PointerData& d) override;
  void on_pointer_up(const PointerData& d) override { finish(); }
  void on_pointer_cancel() override { finish(); }
  void on_disable() override { finish(); }

  bool dragging() const { return dragging_; }
  // Where the drag began (the anchored position then).
  Vec2 start_position() const { return start_; }

 private:
  void finish();
  bool dragging_ = false;
  Vec2 start_;
  Vec2 parent_scale_{1, 1};  // canvas units per unit of the parent's space
};

}  // namespace eng
