#pragma once
// The rooms of a level and their two walls. The player may only move inside
// the current room; when as many of its enemies have died as it counts, the
// way on opens, at once or through the room's exit trigger. Opening moves
// the right wall to the next room's far edge and lets the left wall ride the
// view's left edge until it reaches the next room's near edge.
//
// Past the last room, Cur_Level stays past the list (other parts compare
// it); every look-up of the current room then fails safely: nothing counts,
// the name is empty, the enemy list is empty and the last marker stands in
// for the current one.
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "game/core/SigleManger.hpp"
#include "game/level/Level_Data.hpp"

class Character;

class Bound_Manager : public SigleManger_Mono<Bound_Manager> {
  ENG_COMPONENT(Bound_Manager)
 public:
  float Cur_Left_Bound_pos = 0;  // where the left wall stops in the current room
  eng::Ref<eng::Transform> Left_Bound, Right_Bound;  // the wall objects
  int Cur_Level = 0;             // index into Level_Enemy; may pass its end
  int Cur_level_Kill_Count = 0;
  // Room edges, left to right: room i spans Level_Point[i] .. Level_Point[i+1].
  std::vector<eng::Ref<eng::Transform>> Level_Point;
  std::vector<Level_Data> Level_Enemy;  // the rooms, in the order they are played
  bool is_follow = false;    // the left wall sweeps forward behind the view
  float Camare_wieth = 0;    // half the visible width, from the camera at start

  void visit_fields(eng::FieldVisitor& v) override;
  void start() override;
  // The left wall sweep.
  void update() override;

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

  // The current room's record, or null past the last room.
  Level_Data* Cur_room();

 private:
  bool room_valid() const {
    return Cur_Level >= 0 && Cur_Level < static_cast<int>(Level_Enemy.size());
  }
  eng::Vec2 marker(int index) const;
  void room_entry_action(Level_Data& room);
  // x of the view's resting centre: the camera root, which never moves back
  // during a sweep (a shake only offsets the camera under it).
  float view_x() const;
};
