#include "engine/ui/button.hpp"

#include "engine/scene/registry.hpp"

namespace eng {

ENG_REGISTER_COMPONENT(Button);

void Button::on_pointer_up(const PointerData& d) {
  bool click = held() && d.over && can_act(d);
  Selectable::on_pointer_up(d);
  if (click) on_click.invoke();
}

}  // namespace eng
