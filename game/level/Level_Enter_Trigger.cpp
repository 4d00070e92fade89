/*
 * Turns the player's contact with a room's exit into a step to the next room, if the manager's
 * current room name equals enter_level.
 */
#include "game/level/Level_Enter_Trigger.hpp"

#include "engine/physics/collider2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "game/level/Bound_Manager.hpp"

ENG_REGISTER_COMPONENT(Level_Enter_Trigger);

void Level_Enter_Trigger::visit_fields(eng::FieldVisitor& v) {
  v.field("on_trigger", on_trigger);
  v.field("enter_level", enter_level);
}

void Level_Enter_Trigger::update() {
  Bound_Manager* rooms = Bound_Manager::Instance.get();
  if (rooms && rooms->Cur_Level >= 2) on_trigger = false;
}

void Level_Enter_Trigger::on_trigger_enter(eng::Collider2D& other) {
  if (on_trigger || !enabled() || !other.game_object().compare_tag("Player")) return;
  // Spent before the name is compared, so a contact in another room uses it up too.
  on_trigger = true;
  Bound_Manager* rooms = Bound_Manager::Instance.get();
  // Past the last room the name is empty, so nothing matches.
  if (rooms && rooms->Get_Cur_level_name() == enter_level) rooms->Enter_next_level();
}
