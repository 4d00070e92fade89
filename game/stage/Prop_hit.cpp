/*
 * Finishes any running shake on a character's picture, starts a new one and spawns the hurt effect
 * there; without a picture it does nothing.
 */
#include "game/stage/Prop_hit.hpp"

#include "engine/tween/tween.hpp"
#include "game/characters/Character.hpp"
#include "game/effects/Spawn_Mananger.hpp"

void Shake_prop_model(Character& prop) {
  eng::Transform* modle = prop.Modle.get();
  if (!modle) return;
  eng::tween::complete(*modle);
  eng::tween::shake_position(*modle, 0.3f, 0.3f, 10, 90, false, true);
  if (Spawn_Mananger* fx = Spawn_Mananger::Instance.get())
    fx->Spawn_vxf(modle->position(), "hurt", 1, false);
}
