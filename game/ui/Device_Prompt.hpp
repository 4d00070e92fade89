#pragma once
// A button prompt that follows the device in use: on a Text, it shows the
// binding of an action on the keyboard or on the pad (whichever was pressed
// last), or swaps the whole text for its pad version (the hint bar). Touch
// keeps the keyboard's text: the touch layout has its own icons.
#include <string>

#include "engine/input/keys.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class Text;
}

class Device_Prompt : public eng::Behaviour {
  ENG_COMPONENT(Device_Prompt)
 public:
  std::string action;    // show this action's first binding
  std::string pad_text;  // or, with no action, this text while a pad is in use

  void visit_fields(eng::FieldVisitor& v) override;
  void start() override;
  void update() override;

  // What a pad button is called on the screen ("A", "LB", "Start").
  static std::string pad_label(eng::PadButton b);
  // The text for a device: the binding's name, the pad text or the authored one.
  std::string text_for(bool pad) const;

 private:
  eng::Text* text_ = nullptr;
  std::string keys_text_;  // the text as authored
  int shown_ = -1;         // 0 keys, 1 pad; -1 not yet shown
};
