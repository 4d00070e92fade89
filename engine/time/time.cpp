#include "engine/time/time.hpp"

#include <algorithm>

namespace eng {

Time::State Time::s_;

void Time::begin_frame(double unscaled_dt) {
  unscaled_dt = std::clamp(unscaled_dt, 0.0, kMaximumDeltaTime);
  s_.unscaled_delta = unscaled_dt;
  s_.delta = s_.hold_frames > 0 ? 0.0 : unscaled_dt * s_.time_scale;
  if (s_.hold_frames > 0) --s_.hold_frames;
  s_.time += s_.delta;
  s_.realtime += unscaled_dt;
  ++s_.frame_count;
}

// Inside a physics step the frame time is the fixed step and the clock is the
// step's own time; the frame's values come back afterwards.
void Time::begin_fixed_step(double step_time) {
  if (!s_.in_fixed) {
    s_.frame_time = s_.time;
    s_.frame_delta = s_.delta;
  }
  s_.time = step_time;
  s_.delta = kFixedDeltaTime;
  s_.in_fixed = true;
}

void Time::end_fixed_step() {
  s_.time = s_.frame_time;
  s_.delta = s_.frame_delta;
  s_.in_fixed = false;
}

void Time::reset() { s_ = State{}; }

}  // namespace eng
