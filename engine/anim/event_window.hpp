#pragma once
// Which keyed events a playing track passes in one step. Skeletons and frame
// animators share this rule, so "fires once each, every loop, inclusive at the
// end" means the same thing for both.
//
// A track's time starts at 0 when it is played and only grows. One step moves
// it from `from` to `to`; an event at clip time e of loop k sits at track time
// k × duration + e and fires when it lies in (from, to]. A freshly played track
// uses from = kNotStarted, so events at time 0 fire on its first step. Both
// ends are shifted by kEventSlack so an end-of-clip key still fires when
// summed frame times land a rounding error short of it, and never fires twice.
#include <cmath>
#include <cstddef>

namespace eng {

inline constexpr double kNotStarted = -1.0;
inline constexpr double kEventSlack = 1e-5;

// time_of(i) is the clip time of event i (events sorted by time); fn(i) is
// called in time order and returns false to stop (the track was replaced).
template <class TimeOf, class Fn>
void for_each_event_in_window(size_t count, TimeOf&& time_of, double duration, bool loop,
                              double from, double to, Fn&& fn) {
  if (count == 0 || to < from) return;
  double lo = from + kEventSlack, hi = to + kEventSlack;
  if (!loop || duration <= 0) {
    for (size_t i = 0; i < count; ++i) {
      double t = time_of(i);
      if (t > lo && t <= hi && !fn(i)) return;
    }
    return;
  }
  // Loops from the one holding `from` to the one holding `to`.
  long first = from < 0 ? 0 : static_cast<long>(std::floor(from / duration)) - 1;
  if (first < 0) first = 0;
  long last = static_cast<long>(std::floor(hi / duration));
  for (long k = first; k <= last; ++k) {
    double base = static_cast<double>(k) * duration;
    for (size_t i = 0; i < count; ++i) {
      double t = base + time_of(i);
      if (t > lo && t <= hi && !fn(i)) return;
    }
  }
}

}  // namespace eng
