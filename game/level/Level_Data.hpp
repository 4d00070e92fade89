#pragma once
// One room of the level, as edited in the scene: its name, the enemies that
// stand in it from the start, the kills that clear it, its exit trigger and,
// for the one room that needs them, explicit wall positions.
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/fields.hpp"

namespace eng {
class Transform;
}
class Character;
class Level_Enter_Trigger;

class Level_Data {
 public:
  std::string Level_Name;  // four names have their own entry action (Bound_Manager)
  // Deaths that clear the room; overwritten at start with the length of
  // characters, empty slots included.
  int Enemy_Count = 0;
  std::vector<eng::Ref<Character>> characters;  // asleep until the room is entered
  eng::Ref<Level_Enter_Trigger> level_trigger;  // when set, the room is left through it
  eng::Ref<eng::Transform> left_bound, right_bound;  // used by "第二关" only

  void visit_fields(eng::FieldVisitor& v);
  // Logs "name,count" and wakes every enemy of the room.
  void active_all_character();
};

// A room name with a kill count. Nothing holds one; it is kept for the
// editor's data.
struct level_need {
  std::string level_name;
  int level_need_count = 0;

  void visit_fields(eng::FieldVisitor& v) {
    v.field("level_name", level_name);
    v.field("level_need_count", level_need_count);
  }
};
