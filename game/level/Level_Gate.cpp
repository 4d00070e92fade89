/*
 * Compares the manager's level index with its own and switches its object off once passed.
 */
#include "game/level/Level_Gate.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "game/level/Bound_Manager.hpp"

ENG_REGISTER_COMPONENT(Level_Gate);

void Level_Gate::visit_fields(eng::FieldVisitor& v) { v.field("on_level", on_level); }

void Level_Gate::update() {
  Bound_Manager* rooms = Bound_Manager::Instance.get();
  // With on_level 0 it stays at index 0 and goes at 1.
  if (!rooms || rooms->Cur_Level <= on_level) return;
  // Its collider and its picture go with it.
  game_object().set_active(false);
}
