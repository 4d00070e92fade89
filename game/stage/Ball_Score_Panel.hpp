#pragma once
// The score board of the street pitch: counts the goals of each side from
// the bus and unlocks 脸都不要了 for a 7 to 0 either way.
#include <cstdint>

#include "engine/scene/component.hpp"

namespace eng {
class TextRenderer;
}

class Ball_Score_Panel : public eng::Behaviour {
  ENG_COMPONENT(Ball_Score_Panel)
 public:
  int32_t left_scroe = 0, right_scroe = 0;
  eng::Ref<eng::TextRenderer> left_text, right_text;

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;
  void on_destroy() override;

  void left_add_Scroe();
  void Right_Add_Scroe();

 private:
  void Refresh();
};
