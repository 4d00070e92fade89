/*
 * Keeps an on/off state and mirrors it in a graphic's enabled flag. A completed click reaches
 * set_is_on(), which updates state and graphic before any callback runs.
 */
#include "engine/ui/toggle.hpp"

#include "engine/scene/game_object.hpp"

namespace eng {

void Toggle::visit_fields(FieldVisitor& v) {
  visit_selectable_fields(v);
  v.field("is_on", is_on_);
  v.field("graphic", graphic);
  v.field("onValueChanged", on_value_changed);
  v.field("on", on);
  v.field("off", off);
}

void Toggle::set_is_on(bool on_now) {
  if (on_now == is_on_) return;
  set_is_on_without_notify(on_now);
  on_value_changed.invoke(on_now);
  if (on_now)
    on.invoke();
  else
    off.invoke();
}

void Toggle::set_is_on_without_notify(bool on_now) {
  is_on_ = on_now;
  show_state();
}

void Toggle::show_state() {
  if (Graphic* g = graphic.get()) g->set_enabled(is_on_);
}

void Toggle::on_pointer_up(const PointerData& d) {
  // Must be worked out before the base call, which clears held_.
  bool click = held() && d.over && can_act(d);
  Selectable::on_pointer_up(d);
  if (click) set_is_on(!is_on_);
}

}  // namespace eng
