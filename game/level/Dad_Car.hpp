#pragma once
// The car that opens a scene: its animation's keys call these. In the fight
// it brings the player in and then lets the panels open; in the main menu
// its end tells the menu that the intro is over (start may then switch to
// the fight).
#include "engine/scene/component.hpp"

class Dad_Car : public eng::Behaviour {
  ENG_COMPONENT(Dad_Car)
 public:
  void Show_Player();
  void Complite_anim();
  void Complite_State_anim();
};
