/*
 * Tracks whether a pressable widget is held and shows it. Pointer events set held_ and over_; the
 * layout pass later calls apply_feedback(), which reads both through pressed().
 */
#include "engine/ui/selectable.hpp"

#include "engine/scene/game_object.hpp"

namespace eng {

void Selectable::visit_selectable_fields(FieldVisitor& v) {
  v.field("interactable", interactable);
  v.field("transition", transition);
  v.field("normal_color", normal_color);
  v.field("pressed_color", pressed_color);
  v.field("disabled_color", disabled_color);
  v.field("pressed_scale", pressed_scale);
  v.field("target_graphic", target_graphic);
}

void Selectable::on_pointer_down(const PointerData& d) {
  // Drags update only over_, so a press refused here stays refused even if the widget becomes
  // interactable meanwhile.
  held_ = can_act(d);
  over_ = d.over;
}

void Selectable::on_pointer_up(const PointerData& d) {
  held_ = false;
  over_ = false;
}

Vec2 Selectable::apply_feedback(bool group_interactable, Graphic* fallback) {
  bool on = interactable && group_interactable;
  if (transition == Transition::Scale) {
    if (pressed() && on) return {pressed_scale, pressed_scale};
    return {1, 1};
  }
  if (transition == Transition::Tint) {
    Graphic* g = target_graphic ? target_graphic.get() : fallback;
    // Disabled wins over pressed. Tint feedback leaves the scale at 1.
    if (g) g->state_tint = !on ? disabled_color : (pressed() ? pressed_color : normal_color);
  }
  return {1, 1};
}

}  // namespace eng
