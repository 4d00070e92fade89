#pragma once
// Pointer callbacks on any element, whatever alpha groups say about
// interaction: down, up (also when released elsewhere),
// drag while held, and the mouse wheel (the vertical amount). Game code reads
// where the pointer is through the event system.
#include "engine/scene/bound_call.hpp"
#include "engine/ui/ui_element.hpp"

namespace eng {

class PointerEvents final : public UiElement {
  ENG_COMPONENT(PointerEvents)
 public:
  PointerEvents() : UiElement(kPointer) {}

  Callback<> on_pointer_down_calls{"PointerEvents.onPointerDown"};
  Callback<> on_pointer_up_calls{"PointerEvents.onPointerUp"};
  Callback<> on_drag_calls{"PointerEvents.onDrag"};
  Callback<float> on_scroll_calls{"PointerEvents.onScroll"};

  void visit_fields(FieldVisitor& v) override {
    v.field("onPointerDown", on_pointer_down_calls);
    v.field("onPointerUp", on_pointer_up_calls);
    v.field("onDrag", on_drag_calls);
    v.field("onScroll", on_scroll_calls);
  }
  void on_pointer_down(const PointerData& d) override;
  void on_drag(const PointerData&) override { on_drag_calls.invoke(); }
  void on_pointer_up(const PointerData&) override;
  void on_pointer_cancel() override;
  bool wants_scroll() const override { return true; }
  void on_scroll(const PointerData& d) override { on_scroll_calls.invoke(d.wheel.y); }

 private:
  bool down_ = false;  // a press is under way, so a lost pointer still ends it
};

}  // namespace eng
