#pragma once
// The rooms of a level and their two walls. The player may only move inside
// the current room; when as many of its enemies have died as it counts, the
// way on opens. This holds the room list, places the walls, wakes a room's
// enemies and counts its kills; the wall sweep between rooms comes with the
// level's own issue.
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "game/core/SigleManger.hpp"

class Character;

class Level_Data {
 public:
  std::string Level_Name;
  int Enemy_Count = 0;  // deaths that clear the room; set from characters at start
  std::vector<eng::Ref<Character>> characters;
  eng::Ref<eng::Transform> left_bound, right_bound;

  void visit_fields(eng::FieldVisitor& v);
  void active_all_character();
};

class Bound_Manager : public SigleManger_Mono<Bound_Manager> {
  ENG_COMPONENT(Bound_Manager)
 public:
  float Cur_Left_Bound_pos = 0;
  eng::Ref<eng::Transform> Left_Bound, Right_Bound;
  int Cur_Level = 0;
  int Cur_level_Kill_Count = 0;
  std::vector<eng::Ref<eng::Transform>> Level_Point;
  std::vector<Level_Data> Level_Enemy;
  bool is_follow = false;  // the left wall sweeps forward
  float Camare_wieth = 0;

  void visit_fields(eng::FieldVisitor& v) override;
  void start() override;

  void inite_Level();
  void Set_Left_Bound(eng::Transform* point);
  void Set_Right_Bound(eng::Transform* point);
  eng::Vec2 Get_Cur_point() const;
  eng::Vec2 Get_next_point() const;
  void Update_Level_person_Count();
  void Enter_next_level();
  std::string Get_Cur_level_name() const;
  std::vector<Character*> Get_Cur_Level_Enemy() const;
  void Kill_Cur_level();
  void Left_Bound_Follow_Camare() { is_follow = true; }

 private:
  bool room_valid() const { return Cur_Level >= 0 && Cur_Level < static_cast<int>(Level_Enemy.size()); }
};
