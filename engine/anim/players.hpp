#pragma once
// What fighters' states need from an animation player, whatever draws it: the
// skeleton component and the frame animator implement these.
#include <string>

namespace eng {

class SkeletonPlayer {
 public:
  virtual ~SkeletonPlayer() = default;
  // Plays an animation on track 0, replacing what plays.
  virtual void set_animation(const std::string& name, bool loop) = 0;
  // The name of what plays now; empty when nothing does.
  virtual std::string current_animation() const = 0;
  // Duration in seconds of an animation of the skeleton data; 0 when unknown.
  virtual float animation_duration(const std::string& name) const = 0;
  virtual float time_scale() const = 0;
};

class FramePlayer {
 public:
  virtual ~FramePlayer() = default;
  // Length in seconds of the state playing on the base layer.
  virtual float current_state_length() const = 0;
  virtual float speed() const = 0;
};

}  // namespace eng
