#pragma once
// A room's exit: a trigger area that advances the level when the player
// walks into it. It starts disabled in the scene and is enabled when its
// room is cleared; a disabled trigger ignores contacts (they still reach it).
// A contact spends it; from the third room on it re-arms every frame.
#include <string>

#include "engine/scene/component.hpp"

class Level_Enter_Trigger : public eng::Behaviour {
  ENG_COMPONENT(Level_Enter_Trigger)
 public:
  bool on_trigger = false;  // fired already
  std::string enter_level;  // the room this trigger leaves

  void visit_fields(eng::FieldVisitor& v) override;
  void update() override;
  void on_trigger_enter(eng::Collider2D& other) override;
};
