/*
 * Turns button, toggle, slider and joystick input into label texts, log lines and changes to one
 * marker object. The three handlers are registered by name so that a scene can bind them, while
 * the joystick is polled in update. Both the drag and the glide back are measured from the home
 * position that start records. A click also plays a state on the effect's animator, and
 * Effect_done puts the animator on its own object back to the idle state. Unset references are
 * skipped.
 */
#include "game/demo/Gallery_Widgets.hpp"

#include <cmath>
#include <cstdio>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/text.hpp"

ENG_REGISTER_COMPONENT(Gallery_Widgets);
ENG_REGISTER_COMPONENT(Gallery_Effect);
ENG_METHOD(Gallery_Widgets, on_click);
ENG_METHOD(Gallery_Widgets, on_toggle);
ENG_METHOD(Gallery_Widgets, on_slider);
ENG_METHOD(Gallery_Effect, Effect_done);

namespace {

constexpr eng::Color kMarkerOn{0.35f, 0.9f, 0.45f, 1}, kMarkerOff{0.6f, 0.6f, 0.65f, 1};

// The sign is printed for positive values too, so 0.5 gives "+0.50". Text beyond 15 characters is
// cut by snprintf rather than written past the buffer.
std::string two_decimals(float v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%+.2f", static_cast<double>(v));
  return buf;
}

}  // namespace

void Gallery_Widgets::visit_fields(eng::FieldVisitor& v) {
  v.field("count_label", count_label);
  v.field("toggle_label", toggle_label);
  v.field("slider_label", slider_label);
  v.field("stick", stick);
  v.field("stick_label", stick_label);
  v.field("marker", marker);
  v.field("marker_sprite", marker_sprite);
  v.field("marker_range", marker_range);
  v.field("effect", effect);
  v.field("effect_state", effect_state);
}

void Gallery_Widgets::start() {
  if (eng::Transform* m = marker.get()) marker_home_ = m->local_position();
}

void Gallery_Widgets::update() {
  eng::Joystick* s = stick.get();
  if (!s) return;
  eng::Vec2 d{s->horizontal(), s->vertical()};
  // Passes only in the frame where the hold begins or ends, so the log line and the glide happen
  // once per change.
  if (s->held() != held_) {
    held_ = s->held();
    // The stick is back at 0 by now: the log names where it was last seen held.
    eng::Log::info(held_ ? "Gallery: joystick held"
                         : "Gallery: joystick released from (" + two_decimals(last_held_.x) + ", " +
                               two_decimals(last_held_.y) + ")");
    // Let go: the marker glides home.
    if (!held_ && marker) eng::tween::local_move(*marker, marker_home_, 0.4f);
  }
  if (held_) last_held_ = d;
  // The offset is added to the home, not to the current position, so it does not build up over
  // frames: a stick at (1, 0) with range 1.5 puts the marker 1.5 to the right of home.
  if (held_ && marker)
    marker->set_local_position(marker_home_ + eng::Vec3(d.x, d.y, 0) * marker_range);
  // The label is rebuilt only when the value changes. The starting (2, 2) differs from a resting
  // stick, so the first update writes the label.
  if (d.x != stick_shown_.x || d.y != stick_shown_.y) {
    stick_shown_ = d;
    if (eng::Text* l = stick_label.get())
      l->text = "摇杆 stick  x " + two_decimals(d.x) + "  y " + two_decimals(d.y);
  }
}

void Gallery_Widgets::on_click() {
  ++clicks_;
  eng::Log::info("Gallery: button clicked " + std::to_string(clicks_));
  if (eng::Text* l = count_label.get()) l->text = "点击 clicks: " + std::to_string(clicks_);
  if (eng::Animator* a = effect.get()) a->play(effect_state);
}

void Gallery_Widgets::on_toggle(bool on) {
  eng::Log::info(std::string("Gallery: toggle ") + (on ? "on" : "off"));
  if (eng::Text* l = toggle_label.get())
    l->text = on ? "开关 toggle: 开 on" : "开关 toggle: 关 off";
  if (eng::SpriteRenderer* s = marker_sprite.get())
    eng::tween::color(*s, on ? kMarkerOn : kMarkerOff, 0.25f);
}

void Gallery_Widgets::on_slider(float value) {
  eng::Log::info("Gallery: slider " + std::to_string(std::lround(value * 100)) + "%");
  if (eng::Text* l = slider_label.get())
    l->text = "滑块 slider: " + std::to_string(std::lround(value * 100)) + "%";
  if (eng::Transform* m = marker.get()) {
    // The offset of 0.5 keeps the marker visible at 0; a value of 0.25 shows as 25% and gives a
    // scale of 0.75.
    float s = 0.5f + value;
    m->set_local_scale({s, s, 1});
  }
}

void Gallery_Effect::Effect_done() {
  if (auto* a = game_object().get_component<eng::Animator>()) a->play(idle_state);
}
