/*
 * Switches on one body per interval from a coroutine; a reference that gives null is skipped but
 * still uses up its interval.
 */
#include "game/demo/Demo_Dropper.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"

ENG_REGISTER_COMPONENT(Demo_Dropper);

eng::Routine Demo_Dropper::drop() {
  for (auto& body : bodies) {
    if (eng::GameObject* b = body.get()) {
      b->set_active(true);
      eng::Log::info("Demo_Dropper: dropped " + b->name());
    }
    co_await eng::wait_seconds(interval);
  }
}
