#pragma once
// The pause (settings) panel of the fight: opening it freezes the game,
// closing it lets the game go on. The HUD's settings button and the Escape
// key reach it through the HUD.
//
// This is the part of the panel the HUD needs; the volume sliders and their
// icons come with the rest of the panels.
#include "engine/scene/component.hpp"

class Pause_Panel : public eng::Behaviour {
  ENG_COMPONENT(Pause_Panel)
 public:
  // Shows the panel and pauses the game, unless the fight has ended.
  void Open_panel();
  // Resumes the game and hides the panel.
  void Close_panel();
  // Closes the panel and leaves for the main menu.
  void Back_Menu();
  bool is_open() const;
};
