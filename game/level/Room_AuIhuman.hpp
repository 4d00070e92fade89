#pragma once
// The wave spawner of the bronze-men room ("铜人阵"). Entering the room
// releases a first wave of five bronze men; every kill it counts (the event
// "Add_Kill_auHuman_count") may release the next wave: at 5 kills five more,
// at 10 four and a shooting one, at 15 two, a shooting one and the
// god-demon. At the nineteenth count the room opens itself, and a clear
// within Achievement_time earns "你过关". 5 + 5 + 5 + 4 = 19 enemies, one
// count each.
//
// The wave men are minion templates; each one it releases is marked
// (Baby_control::is_auhuman_wave) so that its death raises the count. The
// closing god-demon raises it on its own. Minions of other rooms are never
// marked, so they never start waves.
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/prefab.hpp"
#include "engine/time/routine.hpp"

class Baby_control;

class Room_AuIhuman : public eng::Behaviour {
  ENG_COMPONENT(Room_AuIhuman)
 public:
  int kill_count = 0;                            // kills counted so far
  eng::Ref<eng::Transform> left_spawn, right_spawn;  // where the waves come in
  eng::Vec3 spawn_point;                         // the last place chosen (kept between calls)
  eng::PrefabRef Normal_auhuman;                 // the bronze man (a minion)
  eng::PrefabRef shoot_auhuman;                  // the shooting fat bronze man (a minion)
  eng::PrefabRef Boss;                           // the closing enemy: the god-demon, active
  float Achievement_time = 150;                  // seconds: a faster clear earns "你过关"
  float Room_time = 0;                           // seconds spent in the room so far
  bool state_Clock = false;                      // Room_time runs
  // Starts the first wave on the first frame, for a scene that holds this
  // room alone (no room before it whose exit would raise "Enable_Room").
  bool Enable_on_start = false;

  void visit_fields(eng::FieldVisitor& v) override;
  // Registers the two handlers on the event bus.
  void start() override;
  void on_destroy() override;
  // The room clock.
  void update() override;

  void Enable_Room();
  void Add_Kill_auHuman_count();
  void spawn_normal_auhuman(int count);
  void spawn_shoot_auhuman();
  void spawn_Boss();
  // Chooses the next place (and the face of who comes in there): the far
  // side of a player near a wall, else a random side. Near both walls the
  // previous place stays, with face 0.
  eng::Vec3 Get_spawn_point(int& face);

  static constexpr int kClearCount = 19;
  static constexpr float kWallNear = 5;  // a player this close to a wall is "near" it

 private:
  eng::Routine dely_spawn(int count);
  // A copy of a minion template at the spawn place, marked, started facing
  // `face` and sent walking.
  Baby_control* Release(const eng::PrefabRef& kind, int face);
};
