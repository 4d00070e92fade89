/*
 * Runs several endless tweens side by side, each on its own optional target. Movement and colour
 * chain themselves through completion callbacks, while shake, fade, fill and zoom are coroutines
 * that start a tween and wait before the next. Each stops when its target is gone, so one can be
 * left unset without affecting the others.
 */
#include "game/demo/Gallery_Tweens.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

ENG_REGISTER_COMPONENT(Gallery_Tweens);

void Gallery_Tweens::visit_fields(eng::FieldVisitor& v) {
  v.field("mover", mover);
  v.field("move_from", move_from);
  v.field("move_to", move_to);
  v.field("move_seconds", move_seconds);
  v.field("shaker", shaker);
  v.field("shake_every", shake_every);
  v.field("shake_strength", shake_strength);
  v.field("tinted", tinted);
  v.field("colors", colors);
  v.field("color_seconds", color_seconds);
  v.field("fading_text", fading_text);
  v.field("fade_to", fade_to);
  v.field("fade_seconds", fade_seconds);
  v.field("radial", radial);
  v.field("fill_seconds", fill_seconds);
  v.field("camera", camera);
  v.field("zoom", zoom);
  v.field("zoom_seconds", zoom_seconds);
}

void Gallery_Tweens::start() {
  if (eng::Transform* t = mover.get()) {
    // Placed at the start first, so the opening leg covers the full path.
    t->set_position(move_from);
    move_leg(true);
  }
  if (!colors.empty()) next_color(0);
  start_coroutine(shake_loop());
  start_coroutine(fade_loop());
  start_coroutine(fill_loop());
  start_coroutine(zoom_loop());
}

// Each leg's completion callback starts the next one, the other way.
void Gallery_Tweens::move_leg(bool outward) {
  eng::Transform* t = mover.get();
  if (!t) return;
  // The callback may run after this component is destroyed, so it holds a Ref and checks it
  // instead of capturing this.
  eng::Ref<Gallery_Tweens> self(this);
  eng::tween::move(*t, outward ? move_to : move_from, move_seconds)
      .set_ease(eng::Ease::InOutQuad)
      .on_complete([self, outward] {
        if (Gallery_Tweens* g = self.get()) g->move_leg(!outward);
      });
}

void Gallery_Tweens::next_color(size_t index) {
  eng::SpriteRenderer* s = tinted.get();
  if (!s || colors.empty()) return;
  eng::Ref<Gallery_Tweens> self(this);
  // Wraps to the first colour: with three colours, index 2 is followed by 0. A single colour keeps
  // tweening to itself.
  size_t next = (index + 1) % colors.size();
  eng::tween::color(*s, colors[index], color_seconds)
      .set_ease(eng::Ease::Linear)
      .on_complete([self, next] {
        if (Gallery_Tweens* g = self.get()) g->next_color(next);
      });
}

eng::Routine Gallery_Tweens::shake_loop() {
  // The interval must be above zero, as it is the only pause between shakes.
  while (shaker && shake_every > 0) {
    eng::tween::shake_position(*shaker, 0.6f, shake_strength);
    co_await eng::wait_seconds(shake_every);
  }
}

eng::Routine Gallery_Tweens::fade_loop() {
  // Alternates between fade_to and full opacity, waiting exactly one fade so that the next starts
  // as the last ends.
  for (bool out = true; fading_text && fade_seconds > 0; out = !out) {
    eng::tween::fade(*fading_text, out ? fade_to : 1.0f, fade_seconds)
        .set_ease(eng::Ease::InOutQuad);
    co_await eng::wait_seconds(fade_seconds);
  }
}

eng::Routine Gallery_Tweens::fill_loop() {
  while (radial && fill_seconds > 0) {
    // Emptied at once before each fill, so the image jumps back from full instead of draining.
    radial->set_fill_amount(0);
    eng::tween::fill(*radial, 1, fill_seconds).set_ease(eng::Ease::Linear);
    co_await eng::wait_seconds(fill_seconds + 0.4f);  // holds full for a moment
  }
}

eng::Routine Gallery_Tweens::zoom_loop() {
  // A zoom factor of 1 would change nothing, so the loop isn't started.
  if (!camera || zoom == 1 || zoom_seconds <= 0) co_return;
  // Read once before the first tween. Reading it again each time could pick up an already zoomed
  // size and let the view drift: a base of 5 with zoom 0.5 goes between 2.5 and 5.
  const float base = camera->orthographic_size;
  for (bool in = true; camera; in = !in) {
    eng::tween::orthographic_size(*camera, in ? base * zoom : base, zoom_seconds)
        .set_ease(eng::Ease::InOutQuad);
    co_await eng::wait_seconds(zoom_seconds);
  }
}
