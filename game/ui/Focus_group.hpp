#pragma once
// Keyboard and gamepad reach for a screen of buttons: a focus ring sits on
// one control of the list; the arrows or the d-pad move it, Enter, Space or
// the pad's A press the control, and the pad's B (Escape too, where the
// screen asks for it) runs onCancel. On a slider, left and right change the
// value by a tenth; on a toggle, pressing flips it.
//
// Several groups may be shown at once (the menu under its tutorial cover, a
// panel over the HUD): only the one shown last takes the keys. A group
// ignores the frame it appears in, so the key that opened it does not also
// press its first control.
#include <vector>

#include "engine/scene/bound_call.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class RectTransform;
}

class Focus_group : public eng::Behaviour {
  ENG_COMPONENT(Focus_group)
 public:
  std::vector<eng::Ref<eng::GameObject>> items;  // controls in navigation order
  eng::Ref<eng::RectTransform> ring;             // the focus ring, moved onto the focused control
  int first = 0;                                 // focused when the group appears
  bool escape_cancels = false;  // Escape runs onCancel (off where Escape is the pause key)
  eng::Callback<> onCancel{"Focus_group.onCancel"};
  bool held = false;  // takes no keys while set (a panel listening for a key to bind)

  void visit_fields(eng::FieldVisitor& v) override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;
  void update() override;

  int focused() const { return focused_; }
  eng::GameObject* focused_object() const;
  void focus(int index);
  // Presses the focused control as a click would.
  void press();
  // The group that takes the keys now; null when none is shown.
  static Focus_group* active();

 private:
  void move(int step);
  bool nudge_slider(float step);
  void place_ring();
  bool usable(int index) const;

  int focused_ = -1;
  long shown_frame_ = -1;
};
