/*
 * Exposes a room's fields to the visitor and wakes its enemies by setting a flag on each filled
 * slot.
 */
#include "game/level/Level_Data.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "game/characters/Character.hpp"
#include "game/level/Level_Enter_Trigger.hpp"

void Level_Data::visit_fields(eng::FieldVisitor& v) {
  v.field("Level_Name", Level_Name);
  v.field("Enemy_Count", Enemy_Count);
  v.field("characters", characters);
  v.field("level_trigger", level_trigger);
  v.field("left_bound", left_bound);
  v.field("right_bound", right_bound);
}

void Level_Data::active_all_character() {
  // The stored count is logged as it stands; empty slots skipped below do not lower it.
  eng::Log::info(Level_Name + "," + std::to_string(Enemy_Count));
  for (auto& c : characters)
    if (c) c->is_active = true;
}
