/*
 * Steps a skeleton through a list of animations from a coroutine. start() finds the skeleton,
 * builds the outfit and hooks the strike event before the cycle begins; play() then starts each
 * step and returns the time the cycle waits before moving on. Strike events tint the skeleton
 * independently of that timing.
 */
#include "game/demo/Gallery_Cycler.hpp"

#include <algorithm>
#include <memory>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/log.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/tween/tween.hpp"

ENG_REGISTER_COMPONENT(Gallery_Cycler);

void Gallery_Cycler::visit_fields(eng::FieldVisitor& v) {
  v.field("steps", steps);
  v.field("skins", skins);
  v.field("label", label);
  v.field("label_prefix", label_prefix);
  v.field("first_step", first_step);
  v.field("flash_color", flash_color);
}

void Gallery_Cycler::start() {
  skeleton_ = game_object().get_component<eng::SkeletonAnimation>();
  // Stopping here also protects cycle(), which divides by the number of steps.
  if (!skeleton_ || steps.empty()) {
    eng::Log::warning("Gallery_Cycler on " + name() + " needs a SkeletonAnimation and some steps");
    return;
  }
  if (!skins.empty() && skeleton_->data()) {
    // The skins are gathered in a new Skin, so the skeleton data's own skins are not altered. An
    // unknown name is logged and left out.
    auto outfit = std::make_shared<eng::Skin>("Gallery_outfit");
    for (const std::string& s : skins) {
      if (auto skin = skeleton_->data()->find_skin(s))
        outfit->add_skin(*skin);
      else
        eng::Log::warning("Gallery_Cycler: no skin \"" + s + "\"");
    }
    skeleton_->set_skin(outfit);
    skeleton_->set_slots_to_setup_pose();
  }
  skeleton_->on_event("Anim_event", *this, [this](const eng::EventKey&) { flash(); });
  // A first_step of 9 with four steps starts at index 3, and a negative one at 0.
  step_ = std::clamp(first_step, 0, static_cast<int>(steps.size()) - 1);
  start_coroutine(cycle());
}

eng::Routine Gallery_Cycler::cycle() {
  while (skeleton_) {
    co_await eng::wait_seconds(play(step_));
    // Wraps round: with four steps, 3 is followed by 0.
    step_ = (step_ + 1) % static_cast<int>(steps.size());
  }
}

// Starts a step; returns how long it lasts.
float Gallery_Cycler::play(int step) {
  const Gallery_Cycle_Step& s = steps[static_cast<size_t>(step)];
  skeleton_->set_animation(s.animation, s.loop);
  if (eng::TextRenderer* l = label.get()) l->text = label_prefix + s.animation;
  float seconds = s.seconds > 0 ? s.seconds : skeleton_->animation_duration(s.animation);
  // An unknown name (already logged) must not spin the cycle within one frame.
  return std::max(seconds, 0.1f);
}

// A strike lands: the tint jumps to the flash colour and fades back.
void Gallery_Cycler::flash() {
  // Ends a fade still running from the previous strike, which would otherwise go on writing the
  // colour alongside the new one.
  eng::tween::kill(*skeleton_);
  skeleton_->color = flash_color;
  eng::tween::color(*skeleton_, eng::Color{1, 1, 1, 1}, 0.35f);
}
