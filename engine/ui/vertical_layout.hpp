#pragma once
// Stacks the shown children of its element from the top down, in sibling
// order, each below the one before: a list whose rows come and go (the
// enemy bars, achievement rows). Hidden children take no room, so the rows
// close up when one is hidden.
//
// A child keeps its own anchors and position: the stack only moves it down
// by the heights (plus spacing) of the shown siblings above it, so anchor the
// rows to the top of the list and a shake of a row still shows.
#include "engine/ui/ui_element.hpp"

namespace eng {

class VerticalLayout final : public UiElement {
  ENG_COMPONENT(VerticalLayout)
 public:
  VerticalLayout() : UiElement(kStack) {}

  float spacing = 0;  // canvas units between two rows

  void visit_fields(FieldVisitor& v) override { v.field("spacing", spacing); }
};

}  // namespace eng
