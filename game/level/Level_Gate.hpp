#pragma once
// A solid barrier that belongs to one room: its object (collider and
// picture) blocks the way while the level is at that room or before, and is
// switched off for good once the level has moved past it (the stairs down
// from the first room open when the player leaves the room through its
// exit). It stands in for the stage barrier prop until the props are built.
#include "engine/scene/component.hpp"

class Level_Gate : public eng::Behaviour {
  ENG_COMPONENT(Level_Gate)
 public:
  int on_level = 0;  // the room index the barrier belongs to

  void visit_fields(eng::FieldVisitor& v) override;
  void update() override;
};
