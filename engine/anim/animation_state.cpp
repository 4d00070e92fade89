/*
 * Turns a playback time into a time within the animation and writes the pose for it into a
 * skeleton. Bone values are worked out from the setup pose, not from the current one, so applying
 * the same time twice gives the same result. Bones and slots without a timeline keep what they
 * had.
 */
#include "engine/anim/animation_state.hpp"

#include <cmath>

namespace eng {

// With a duration of 2 and a time of 5, a looping state gives 1 and any other holds the end at 2.
// A zero duration returns early, as fmod by zero would give NaN.
float AnimationState::pose_time() const {
  if (!animation_) return 0;
  double d = animation_->duration;
  if (d <= 0) return 0;
  if (!loop_) return static_cast<float>(time_ < d ? time_ : d);
  return static_cast<float>(std::fmod(time_, d));
}

void AnimationState::apply(Skeleton& skeleton) const {
  if (animation_) apply_animation(*animation_, pose_time(), skeleton);
}

void apply_animation(const Animation& animation, float time, Skeleton& skeleton) {
  const auto& setup = skeleton.data().bones();
  auto& bones = skeleton.bones();
  auto& slots = skeleton.slots();
  float v[4];
  for (const Timeline& tl : animation.timelines) {
    switch (tl.kind) {
      case Timeline::Kind::Rotate: {
        tl.evaluate(time, v);
        bones[tl.target].rotation = setup[tl.target].rotation + v[0];
        break;
      }
      case Timeline::Kind::Translate: {
        tl.evaluate(time, v);
        bones[tl.target].x = setup[tl.target].x + v[0];
        bones[tl.target].y = setup[tl.target].y + v[1];
        break;
      }
      case Timeline::Kind::Scale: {
        tl.evaluate(time, v);
        // Scale keys multiply the setup scale, so 1 leaves it unchanged, whereas rotation and
        // translation keys are added.
        bones[tl.target].scale_x = setup[tl.target].scale_x * v[0];
        bones[tl.target].scale_y = setup[tl.target].scale_y * v[1];
        break;
      }
      case Timeline::Kind::Color: {
        tl.evaluate(time, v);
        // Replaces the slot's colour outright; the setup colour plays no part.
        slots[tl.target].color = {v[0], v[1], v[2], v[3]};
        break;
      }
      case Timeline::Kind::Attachment: {
        int k = tl.key_at(time);
        if (k >= 0) slots[tl.target].attachment = tl.names[k];  // before the first key: the base
        break;
      }
    }
  }
}

}  // namespace eng
