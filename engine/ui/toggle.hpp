#pragma once
// An on/off switch. A click flips it; so does set_is_on from code. Either way
// the callbacks run only when the state really changes: onValueChanged with
// the new state, then on or off.
#include "engine/scene/bound_call.hpp"
#include "engine/ui/selectable.hpp"

namespace eng {

class Toggle final : public Selectable {
  ENG_COMPONENT(Toggle)
 public:
  Ref<Graphic> graphic;  // the check mark: enabled exactly while on
  Callback<bool> on_value_changed{"Toggle.onValueChanged"};
  Callback<> on{"Toggle.on"};
  Callback<> off{"Toggle.off"};

  bool is_on() const { return is_on_; }
  void set_is_on(bool on_now);
  void set_is_on_without_notify(bool on_now);

  void visit_fields(FieldVisitor& v) override;
  void awake() override { show_state(); }
  void on_pointer_up(const PointerData& d) override;

 private:
  void show_state();
  bool is_on_ = false;
};

}  // namespace eng
