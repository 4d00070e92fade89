#pragma once
// Base of the pressable widgets (button, toggle, slider): the interactable
// flag, who holds it, and the press feedback. Feedback is immediate (no
// fade), so it needs no clock and works while the game is frozen.
#include "engine/core/object.hpp"
#include "engine/scene/fields.hpp"
#include "engine/ui/graphic.hpp"

namespace eng {

enum class Transition : uint8_t { None, Tint, Scale };

}  // namespace eng

ENG_ENUM_NAMES(eng::Transition, {"None", eng::Transition::None}, {"Tint", eng::Transition::Tint},
               {"Scale", eng::Transition::Scale});

namespace eng {

class Selectable : public UiElement {
 public:
  bool interactable = true;
  Transition transition = Transition::Tint;
  Color normal_color{1, 1, 1, 1};
  Color pressed_color{0.78f, 0.78f, 0.78f, 1};
  Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};
  float pressed_scale = 0.9f;   // Scale feedback: size while pressed
  Ref<Graphic> target_graphic;  // tinted; unset: the first graphic on this object

  // Held by a pointer that is over it now (what the feedback shows).
  bool pressed() const { return held_ && over_; }
  bool held() const { return held_; }

  void on_pointer_down(const PointerData& d) override;
  void on_drag(const PointerData& d) override { over_ = d.over; }
  void on_pointer_up(const PointerData& d) override;
  void on_pointer_cancel() override { held_ = over_ = false; }
  void on_disable() override { held_ = over_ = false; }

  // Layout side: applies the tint to the target and returns the scale factor.
  Vec2 apply_feedback(bool group_interactable, Graphic* fallback);

 protected:
  Selectable() : UiElement(kSelectable | kPointer) {}
  void visit_selectable_fields(FieldVisitor& v);
  bool can_act(const PointerData& d) const { return interactable && d.group_interactable; }

 private:
  bool held_ = false;  // a pointer went down on it while it could act and is still down
  bool over_ = false;  // that pointer is over it
};

}  // namespace eng
