#pragma once
// Base of every UI component. The layout classifies an object's components
// with one cast to this class and a look at the roles, and the event system
// talks to pointer widgets through the virtuals below.
#include <cstdint>

#include "engine/scene/component.hpp"
#include "engine/ui/pointer_event.hpp"

namespace eng {

class UiElement : public Component {
 public:
  enum Role : uint8_t {
    kCanvas = 1,
    kRect = 2,
    kGraphic = 4,
    kGroup = 8,
    kSelectable = 16,
    kPointer = 32,  // takes pointers: the topmost one under a pointer owns it until release
    kStack = 64,    // places its children in a column (VerticalLayout)
  };
  uint8_t ui_roles() const { return roles_; }

  // Pointer widgets. A pointer that goes down on the widget (or on a child
  // that takes no pointers itself) stays with it: every move is a drag, the
  // release comes here too, wherever it happens. cancel replaces the release
  // when the widget is hidden or disabled while held.
  virtual void on_pointer_down(const PointerData&) {}
  virtual void on_drag(const PointerData&) {}
  virtual void on_pointer_up(const PointerData&) {}
  virtual void on_pointer_cancel() {}
  // The wheel goes to the first widget under the mouse that wants it.
  virtual bool wants_scroll() const { return false; }
  virtual void on_scroll(const PointerData&) {}

 protected:
  explicit UiElement(uint8_t roles) : roles_(roles) {}

 private:
  uint8_t roles_;
};

}  // namespace eng
