#pragma once
// One row of the HUD's head table: the icon shown on an enemy's bar for one
// enemy identity. Edited as a list on the HUD.
#include <string>

#include "engine/scene/fields.hpp"
#include "game/characters/enemy_name.hpp"

struct Head_Data {
  enemy_name name = enemy_name::斧头_1;
  std::string head_icon;  // texture path of the icon

  void visit_fields(eng::FieldVisitor& v) {
    v.field("name", name);
    v.field("head_icon", head_icon);
  }
};
