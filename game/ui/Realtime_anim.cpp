/*
 * Steps an animator frame by frame with elapsed real time, which is sampled before each wait so
 * that the difference spans exactly that wait.
 */
#include "game/ui/Realtime_anim.hpp"

#include "engine/anim/animator.hpp"
#include "engine/time/time.hpp"

eng::Routine Advance_by_real_time(eng::Ref<eng::Animator> an, std::function<bool()> keep_going,
                                  std::function<void()> after_step) {
  while (keep_going()) {
    float last = eng::Time::realtime_since_startup();
    co_await eng::next_frame();
    if (an) an->advance(eng::Time::realtime_since_startup() - last);
    if (after_step) after_step();
  }
}
