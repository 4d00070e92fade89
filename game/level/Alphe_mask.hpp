#pragma once
// Scenery (the underpass pillars) that takes a see-through colour while the
// player's body is behind it. It keeps no count: the first body to leave
// clears it.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class SpriteRenderer;
}

class Alphe_mask : public eng::Behaviour {
  ENG_COMPONENT(Alphe_mask)
 public:
  std::vector<eng::Ref<eng::SpriteRenderer>> mask;
  eng::Color alhpe{1, 1, 1, 0.5f};

  void visit_fields(eng::FieldVisitor& v) override;
  void on_trigger_enter(eng::Collider2D& other) override;
  void on_trigger_exit(eng::Collider2D& other) override;

 private:
  void paint(eng::Color c);
};
