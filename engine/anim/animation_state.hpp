#pragma once
// The one track a skeleton plays: an animation, looped or once, and the time
// since it started. Setting an animation replaces what plays at once (also
// the same one again, which restarts it); nothing is mixed. A one-shot
// animation holds its last pose after its end.
#include "engine/anim/event_window.hpp"
#include "engine/anim/skeleton.hpp"

namespace eng {

class AnimationState {
 public:
  void set_animation(const Animation* animation, bool loop) {
    animation_ = animation;
    loop_ = loop;
    time_ = 0;
    last_ = kNotStarted;
  }
  void clear() { set_animation(nullptr, false); }

  const Animation* animation() const { return animation_; }
  bool loop() const { return loop_; }
  // Seconds of animation time since it started (not wrapped by loops).
  double time() const { return time_; }
  // Where in the animation the pose is taken: wrapped when looping, held at
  // the end when not.
  float pose_time() const;
  // A one-shot animation that reached its end.
  bool complete() const { return animation_ && !loop_ && time_ >= animation_->duration; }

  // Advances by dt (animation seconds) and calls on_event(key) for every
  // event passed, in time order; on_event returns false to stop (the track
  // was replaced from inside the callback).
  template <class F>
  void update(double dt, F&& on_event) {
    if (!animation_) return;
    if (dt < 0) dt = 0;
    const Animation* a = animation_;
    double from = last_;
    time_ += dt;
    last_ = time_;
    for_each_event_in_window(
        a->events.size(), [a](size_t i) { return a->events[i].time; }, a->duration, loop_, from,
        time_, [&](size_t i) { return on_event(a->events[i]); });
  }

  // Poses the skeleton's bones and slots (on top of begin_pose()).
  void apply(Skeleton& skeleton) const;

 private:
  const Animation* animation_ = nullptr;
  bool loop_ = false;
  double time_ = 0;
  double last_ = kNotStarted;  // time at the end of the previous update
};

// Applies an animation at a time to a skeleton already at begin_pose().
void apply_animation(const Animation& animation, float time, Skeleton& skeleton);

}  // namespace eng
