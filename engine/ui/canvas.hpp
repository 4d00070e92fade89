#pragma once
// A screen overlay: the root of a UI tree, drawn over the whole window (the
// letterbox bars included) after the world.
//
// Canvas units. Layout works in a 1920x1080 reference space scaled to the
// window by one uniform factor, min(width / 1920, height / 1080): the height
// is matched on screens at least as wide as 16:9 (desktops, phones such as
// 2400x1080, whose canvas becomes 2400x1080 units) and the width on narrower
// ones, so the reference area always fits and nothing anchored is cut off.
// Canvas units have their origin at the bottom left with y up, like world
// space; draw items flip to top-left / y down (see event_system.hpp).
#include <vector>

#include "engine/ui/ui_element.hpp"

namespace eng {

inline constexpr Vec2 kUiReferenceSize{1920, 1080};

// Window pixels per canvas unit.
float canvas_scale(Vec2 window_px);
// The canvas size, in canvas units, of a window.
Vec2 canvas_size(Vec2 window_px);

class Canvas final : public UiElement {
  ENG_COMPONENT(Canvas)
 public:
  Canvas() : UiElement(kCanvas) {}
  ~Canvas() override;

  int sort_order = 0;  // canvases draw (and take pointers) in this order, later on top

  void visit_fields(FieldVisitor& v) override { v.field("sort_order", sort_order); }
  void on_enable() override;
  void on_disable() override;

  // Shown canvases of every world, in the order they were enabled.
  static const std::vector<Canvas*>& shown();
};

}  // namespace eng
