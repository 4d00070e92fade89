#pragma once
// A push button: onClick runs when a pointer that went down on it is released
// over it (still the topmost widget there) while it can act.
#include "engine/scene/bound_call.hpp"
#include "engine/ui/selectable.hpp"

namespace eng {

class Button final : public Selectable {
  ENG_COMPONENT(Button)
 public:
  Callback<> on_click{"Button.onClick"};

  void visit_fields(FieldVisitor& v) override {
    visit_selectable_fields(v);
    v.field("onClick", on_click);
  }
  void on_pointer_up(const PointerData& d) override;
};

}  // namespace eng
