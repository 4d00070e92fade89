#pragma once
// A goal of the street pitch: every time the ball enters it, a point for its
// side goes out on the event bus.
#include "engine/scene/component.hpp"

class Ball_door : public eng::Behaviour {
  ENG_COMPONENT(Ball_door)
 public:
  bool is_right = false;  // the goal counts for the right side

  void visit_fields(eng::FieldVisitor& v) override;
  void on_trigger_enter(eng::Collider2D& other) override;
};
