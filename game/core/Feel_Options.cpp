/*
 * Each effect checks its switch when called, so a changed setting applies from the next call, not
 * to one already started.
 */
#include "game/core/Feel_Options.hpp"

#include "engine/input/input_system.hpp"
#include "engine/time/time.hpp"

void Feel_Options::Hit_stop(bool heavy) {
  if (!get().hit_stop) return;
  eng::Time::hold_frames(heavy ? kHeavyHitStopFrames : kHitStopFrames);
}

void Feel_Options::Rumble(float low, float high, int ms) {
  if (!get().vibration) return;
  if (auto* in = eng::InputSystem::current()) in->rumble(low, high, ms);
}
