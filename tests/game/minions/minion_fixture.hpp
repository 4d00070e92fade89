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
  static std::string playing(const Character* c) {
    return c->spine ? c->spine->current_animation() : "";
  }
};

}  // namespace testing_support
