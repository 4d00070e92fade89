/*
 * Filters trigger contacts down to colliders on the "Ball" layer and turns each one into a score
 * event, with is_right choosing which of two names is sent.
 */
#include "game/stage/Ball_door.hpp"

#include "engine/physics/collider2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/registry.hpp"
#include "game/core/EventManager.hpp"

ENG_REGISTER_COMPONENT(Ball_door);

void Ball_door::visit_fields(eng::FieldVisitor& v) { v.field("is_right", is_right); }

void Ball_door::on_trigger_enter(eng::Collider2D& other) {
  if (other.game_object().layer() != eng::Layers::name_to_layer("Ball")) return;
  // Both names are the ones the board listens to, capitals included.
  EventManager::instatnce().InvokEvent(is_right ? "Right_Add_Scroe" : "left_add_Scroe");
}
