#include "game/level/Bound_Manager.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "game/characters/Character.hpp"
#include "game/level/Camer_Manager.hpp"

ENG_REGISTER_COMPONENT(Bound_Manager);

void Level_Data::visit_fields(eng::FieldVisitor& v) {
  v.field("Level_Name", Level_Name);
  v.field("Enemy_Count", Enemy_Count);
  v.field("characters", characters);
  v.field("left_bound", left_bound);
  v.field("right_bound", right_bound);
}

void Level_Data::active_all_character() {
  eng::Log::info(Level_Name + "," + std::to_string(Enemy_Count));
  for (auto& c : characters)
    if (c) c->is_active = true;
}

void Bound_Manager::visit_fields(eng::FieldVisitor& v) {
  v.field("Left_Bound", Left_Bound);
  v.field("Right_Bound", Right_Bound);
  v.field("Cur_Level", Cur_Level);
  v.field("Cur_level_Kill_Count", Cur_level_Kill_Count);
  v.field("Level_Point", Level_Point);
  v.field("Level_Enemy", Level_Enemy);
  v.field("is_follow", is_follow);
}

void Bound_Manager::start() {
  if (Level_Point.size() >= 2 && Left_Bound && Right_Bound && Level_Point[0] && Level_Point[1]) {
    Left_Bound->set_position(Level_Point[0]->position());
    Right_Bound->set_position(Level_Point[1]->position());
  }
  if (auto* cam = Camer_Manager::Instance.get()) {
    cam->inite_Camare();
    Camare_wieth = cam->Camera_weight;
  }
  for (auto& room : Level_Enemy) room.Enemy_Count = static_cast<int>(room.characters.size());
  inite_Level();
}

void Bound_Manager::inite_Level() {
  Set_Left_Bound(nullptr);
  Set_Right_Bound(nullptr);
  if (room_valid()) Level_Enemy[Cur_Level].active_all_character();
}

void Bound_Manager::Set_Left_Bound(eng::Transform* point) {
  if (!Left_Bound) return;
  float x = point ? point->position().x : Get_Cur_point().x;
  if (point) Cur_Left_Bound_pos = x;
  Left_Bound->set_position({x, Left_Bound->position().y, 0});
  if (auto* cam = Camer_Manager::Instance.get()) cam->Left_Bound = x + Camare_wieth;
}

void Bound_Manager::Set_Right_Bound(eng::Transform* point) {
  if (!Right_Bound) return;
  float x = point ? point->position().x : Get_next_point().x;
  Right_Bound->set_position({x, Right_Bound->position().y, 0});
  if (auto* cam = Camer_Manager::Instance.get()) cam->Right_Bound = x - Camare_wieth;
}

eng::Vec2 Bound_Manager::Get_Cur_point() const {
  if (Level_Point.empty()) return {};
  // Past the last room the last marker stands in.
  int i = std::clamp(Cur_Level, 0, static_cast<int>(Level_Point.size()) - 1);
  return Level_Point[i] ? Level_Point[i]->position().xy() : eng::Vec2{};
}

eng::Vec2 Bound_Manager::Get_next_point() const {
  if (Level_Point.empty()) return {};
  int i = std::clamp(Cur_Level + 1, 0, static_cast<int>(Level_Point.size()) - 1);
  return Level_Point[i] ? Level_Point[i]->position().xy() : eng::Vec2{};
}

void Bound_Manager::Update_Level_person_Count() {
  if (!room_valid()) return;  // past the last room nothing counts
  Cur_level_Kill_Count += 1;
  if (Cur_level_Kill_Count < Level_Enemy[Cur_Level].Enemy_Count) return;
  Cur_level_Kill_Count = 0;
  Enter_next_level();
}

void Bound_Manager::Enter_next_level() {
  Cur_Level += 1;
  eng::Log::info("Enter_next_level " + std::to_string(Cur_Level));
  if (!room_valid()) return;
  Set_Right_Bound(nullptr);
  Level_Enemy[Cur_Level].active_all_character();
}

std::string Bound_Manager::Get_Cur_level_name() const {
  return room_valid() ? Level_Enemy[Cur_Level].Level_Name : "";
}

std::vector<Character*> Bound_Manager::Get_Cur_Level_Enemy() const {
  std::vector<Character*> out;
  if (!room_valid()) return out;
  for (auto& c : Level_Enemy[Cur_Level].characters) out.push_back(c.get());
  return out;
}

void Bound_Manager::Kill_Cur_level() {
  for (Character* c : Get_Cur_Level_Enemy())
    if (c) c->On_hurt(999, {0, 0}, {0, 0}, 1, false);
}
