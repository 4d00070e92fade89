#pragma once
// The boss room's follower waves: once enabled, four waves of 2, 2, 3 and 3
// seated followers are woken from the end of follower_list, one a second,
// each wave wave_gap_time after the last release of the one before. It also
// counts the room's followers down as the boss absorbs them or they fall.
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/time/routine.hpp"

class Baby_control;

class Room_Boss_spawn : public eng::Behaviour {
  ENG_COMPONENT(Room_Boss_spawn)
 public:
  bool start_room = false;   // waves are due
  float wave_gap_time = 6;   // from a wave's last release to the next wave
  float last_wave_time = 0;  // game clock of the last wave's start, then of its last release
  int Wave_number = 0;
  std::vector<eng::Ref<Baby_control>> follower_list;  // released from the end
  std::vector<eng::Ref<Baby_control>> sum_list;       // every minion the boss may call back
  int had_baby = 0;          // the room's followers still standing

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;
  void on_destroy() override;
  void update() override;

  void Enbale_Spawn();
  void Spawn_Follower(int count);
  void Call_back_all_baby();
  void Get_Room_had_baby();

 private:
  eng::Routine dely_spawn(int count);
};
