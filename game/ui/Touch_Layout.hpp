#pragma once
// The touch layout's buttons as the player placed them: on the object whose
// children are the touch buttons (the HUD's "android_part", and the copy the
// settings panel's editor drags), it remembers where each button sits in the
// layout's own data and lays the buttons out from the settings: their size,
// the layout's opacity, and every moved button at its stored place.
//
// A place is the button's centre as fractions of the canvas (0,0 bottom
// left, 1,1 top right), so it means the same spot on any screen; a button is
// always laid out whole on the canvas. Buttons that sit at the same place in
// the data (the gun's button over the attack button) move as one.
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class RectTransform;
}
class Settings;

class Touch_Layout : public eng::Behaviour {
  ENG_COMPONENT(Touch_Layout)
 public:
  bool follow_opacity = true;  // off: shown at full strength (the editor)

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;
  void on_enable() override { Apply(); }
  void update() override;

  // Lays every button out from the settings in use.
  void Apply();
  // Every touch layout of the world (after the settings changed).
  static void Apply_all();
  // The layout's buttons that move with this one (itself included).
  std::vector<std::string> Twins(const std::string& button) const;

  // The canvas the layouts are on, in canvas units ({0, 0} without a UI).
  static eng::Vec2 Canvas_size();
  // A button's rect on the canvas (its parent filling the canvas) and its
  // centre as canvas fractions.
  static eng::Rect Canvas_rect(const eng::RectTransform& button, eng::Vec2 canvas);
  static eng::Vec2 Centre_fraction(const eng::RectTransform& button, eng::Vec2 canvas);
  // Moves the button's centre to the place, kept whole on the canvas.
  static void Place(eng::RectTransform& button, eng::Vec2 canvas, eng::Vec2 fraction);

 private:
  struct Home {
    eng::Vec2 anchor, position;  // the data's anchor and anchored position
  };
  std::map<std::string, Home> homes_;
  eng::Vec2 laid_out_canvas_;  // the canvas size of the last layout
};
