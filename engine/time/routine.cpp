#include "engine/time/routine.hpp"

#include "engine/time/time.hpp"

namespace eng {

bool Routine::due() const {
  if (done()) return false;
  const WaitSpec& w = h_.promise().wait;
  switch (w.kind) {
    case WaitSpec::Kind::None: return true;
    case WaitSpec::Kind::NextFrame: return Time::frame_count() > w.after_frame;
    // Never resume while frozen: scaled waits need time to pass.
    // Timed waits resume no earlier than the next frame, and a scaled one
    // never while the clock is frozen (the game clock does not move then).
    case WaitSpec::Kind::Scaled:
      return Time::frame_count() > w.after_frame && Time::reached(w.until);
    case WaitSpec::Kind::Realtime:
      return Time::frame_count() > w.after_frame && Time::reached_realtime(w.until);
  }
  return false;
}

void Routine::start() {
  if (done()) return;
  h_.resume();
  rethrow_if_failed();
}

void Routine::resume_if_due() {
  if (!due()) return;
  h_.resume();
  rethrow_if_failed();
}

void Routine::rethrow_if_failed() {
  if (h_ && h_.promise().error) {
    auto e = h_.promise().error;
    h_.promise().error = nullptr;
    std::rethrow_exception(e);
  }
}

WaitAwaiter next_frame() {
  WaitSpec s;
  s.kind = WaitSpec::Kind::NextFrame;
  s.after_frame = Time::frame_count();
  return {s};
}

WaitAwaiter wait_seconds(float seconds) {
  WaitSpec s;
  s.kind = WaitSpec::Kind::Scaled;
  s.until = Time::time_d() + seconds;
  s.after_frame = Time::frame_count();
  return {s};
}

WaitAwaiter wait_seconds_realtime(float seconds) {
  WaitSpec s;
  s.kind = WaitSpec::Kind::Realtime;
  s.until = Time::realtime_d() + seconds;
  s.after_frame = Time::frame_count();
  return {s};
}

}  // namespace eng
