/*
 * Activates the minion's object, then sets its facing and its own is_active flag.
 */
#include "game/stage/Released_minion.hpp"

#include "engine/scene/game_object.hpp"
#include "game/characters/Character.hpp"

void Start_released_minion(Character& minion, int face) {
  minion.game_object().set_active(true);
  minion.flip_X(static_cast<float>(face));
  minion.is_active = true;
}
