#pragma once
// Panels that play while the game is frozen (time scale 0) step their
// animators by hand with the real time of each frame.
#include <functional>

#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"

namespace eng {
class Animator;
}

// While keep_going() holds: waits one frame, advances the animator by the
// real time that passed, then runs after_step (when given). Start it on the
// panel (start_coroutine), which stops it with the panel.
eng::Routine Advance_by_real_time(eng::Ref<eng::Animator> an, std::function<bool()> keep_going,
                                  std::function<void()> after_step = {});
