/*
 * Lets a model's collider be made a trigger and logs its contacts with the "Bound" layer, which
 * have no other effect here.
 */
#include "game/characters/Modle_attack.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"

ENG_REGISTER_COMPONENT(Modle_attack);
// Registered under its name, so renaming the method breaks callers that use the string.
ENG_METHOD(Modle_attack, Enbale_Collider_Trigger);

void Modle_attack::Enbale_Collider_Trigger() {
  if (colider) colider->set_is_trigger(true);
}

void Modle_attack::on_trigger_enter(eng::Collider2D& other) {
  if (other.game_object().layer() == eng::Layers::name_to_layer("Bound")) eng::Log::info("bound");
}
