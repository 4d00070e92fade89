#pragma once
// Gallery content: what the gallery's widgets do, so a click or a drag shows
// on screen and in the log. The button counts its clicks and fires the big
// burst; the toggle turns the stick's marker green or grey; the slider sizes
// the marker; the joystick moves it, and it glides back when let go.
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class Animator;
class Joystick;
class SpriteRenderer;
class Text;
}  // namespace eng

class Gallery_Widgets : public eng::Behaviour {
  ENG_COMPONENT(Gallery_Widgets)
 public:
  eng::Ref<eng::Text> count_label;
  eng::Ref<eng::Text> toggle_label;
  eng::Ref<eng::Text> slider_label;
  eng::Ref<eng::Joystick> stick;
  eng::Ref<eng::Text> stick_label;
  eng::Ref<eng::Transform> marker;  // a world object the stick moves about its start
  eng::Ref<eng::SpriteRenderer> marker_sprite;
  float marker_range = 1.5f;  // world units at full deflection
  eng::Ref<eng::Animator> effect;
  std::string effect_state = "burst_big";  // played on each click

  void visit_fields(eng::FieldVisitor& v) override;
  void start() override;
  void update() override;

  // Bound in the scene to the button, the toggle and the slider.
  void on_click();
  void on_toggle(bool on);
  void on_slider(float value);

  int clicks() const { return clicks_; }

 private:
  int clicks_ = 0;
  bool held_ = false;
  eng::Vec2 last_held_;  // the stick's value in the last frame it was held
  eng::Vec3 marker_home_;
  eng::Vec2 stick_shown_{2, 2};  // the value on the label (off the range: nothing shown yet)
};

// Sits on the burst effect: its one-shot clip ends with the event
// "Effect_done", which the animator calls here by name, and the effect goes
// back to its loop.
class Gallery_Effect : public eng::Behaviour {
  ENG_COMPONENT(Gallery_Effect)
 public:
  std::string idle_state = "burst";

  void visit_fields(eng::FieldVisitor& v) override { v.field("idle_state", idle_state); }
  void Effect_done();
};
