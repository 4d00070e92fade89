#pragma once
// Fades a whole subtree and decides whether it takes pointers. The effects
// multiply down nested groups.
#include "engine/ui/ui_element.hpp"

namespace eng {

class AlphaGroup final : public UiElement {
  ENG_COMPONENT(AlphaGroup)
 public:
  AlphaGroup() : UiElement(kGroup) {}

  float alpha = 1;
  // Off: pointers pass through the subtree to what lies behind it. An
  // invisible overlay (alpha 0) still catches pointers while this is on.
  bool blocks_pointers = true;
  // Off: widgets in the subtree still catch pointers but do not act (and show
  // their disabled tint).
  bool interactable = true;

  void visit_fields(FieldVisitor& v) override {
    v.field("alpha", alpha);
    v.field("blocks_pointers", blocks_pointers);
    v.field("interactable", interactable);
  }
};

}  // namespace eng
