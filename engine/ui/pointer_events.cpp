#include "engine/ui/pointer_events.hpp"

namespace eng {

void PointerEvents::on_pointer_down(const PointerData&) {
  down_ = true;
  on_pointer_down_calls.invoke();
}

void PointerEvents::on_pointer_up(const PointerData&) {
  down_ = false;
  on_pointer_up_calls.invoke();
}

// A press whose element is hidden while held still ends (a drag flag set on
// down gets cleared).
void PointerEvents::on_pointer_cancel() {
  if (down_) on_pointer_up(PointerData{});
}

}  // namespace eng
