#pragma once
// The fighters' world with the real minion templates: spawns a minion of
// a kind awake (as a room wakes it) and runs it against the real player.
#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/scene/serialize.hpp"
#include "game/enemies/minion/Baby_control.hpp"
#include "game/enemies/minion/Baby_states.hpp"
#include "tests/game/fighters/fighter_fixture.hpp"

namespace testing_support {

class MinionTest : public FighterTest {
 protected:
  // A minion of the template `kind` ("Minion_Axe", ...), built in its first
  // frame; awake ones act at once.
  Baby_control* spawn_minion(const std::string& kind, eng::Vec2 at, bool awake = true) {
    auto* go = world().instantiate(eng::PrefabLibrary::get(kind), {at.x, at.y, at.y},
                                   eng::Quat::identity());
    auto* b = go->get_component<Baby_control>();
    b->is_active = awake;
    frames(1);
    return b;
  }
  // Kills it outright and runs until its object is gone; false if it never goes.
  bool kill(Baby_control* b, int max_frames = 900) {
    eng::Ref<Baby_control> ref(b);
    b->On_hurt(999, b->position2() + eng::Vec2{-1, 0}, {0, 0}, 2, true);
    return run_until([&] { return !ref; }, max_frames);
  }
  static std::string playing(const Character* c) {
    return c->spine ? c->spine->current_animation() : "";
  }
};

}  // namespace testing_support
