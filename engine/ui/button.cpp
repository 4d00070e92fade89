/*
 * Decides the click before the base handles the release, invokes it after.
 */
#include "engine/ui/button.hpp"

namespace eng {

void Button::on_pointer_up(const PointerData& d) {
  bool click = held() && d.over && can_act(d);
  Selectable::on_pointer_up(d);
  if (click) on_click.invoke();
}

}  // namespace eng
