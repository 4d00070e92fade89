#pragma once
// Where a UI element sits in its parent's rect. The anchors pick a point (or
// a stretch) of the parent's rect as fractions of it, the size is added to the
// anchors' span, and the pivot, a fraction of the element's own rect, is
// placed at the anchored position from the anchors' reference point.
//
// The anchored position is the object's local position (x, y) and the
// element's scale is its local scale about the pivot, so moves, shakes and
// scale tweens on the transform move the element; rotation is not used. An
// object under a canvas without a RectTransform fills its parent's rect.
#include "engine/ui/ui_element.hpp"

namespace eng {

class RectTransform final : public UiElement {
  ENG_COMPONENT(RectTransform)
 public:
  RectTransform() : UiElement(kRect) {}

  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{100, 100};  // added to the anchors' span: the size itself when the anchors meet

  Vec2 anchored_position() const;
  void set_anchored_position(Vec2 p);

  void visit_fields(FieldVisitor& v) override;
};

// The rect of an element in its parent's space (y up), from the parent's rect.
Rect layout_rect(const Rect& parent, Vec2 anchor_min, Vec2 anchor_max, Vec2 pivot, Vec2 size,
                 Vec2 anchored_position);

}  // namespace eng
