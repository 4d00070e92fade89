/*
 * Runs a fight in waves driven by a kill counter. "Enable_Room" starts the first wave and the
 * clock; each kill event raises kill_count, and certain exact values trigger the next step.
 * Ordinary men come through a coroutine, while the shooter and the boss are created within the
 * call. They all take their place from Get_spawn_point, which leaves its answer in the shared
 * spawn_point for the instantiate call that follows.
 */
#include "game/level/Room_AuIhuman.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/core/ArchiveData_manager.hpp"
#include "game/core/EventManager.hpp"
#include "game/enemies/minion/Baby_control.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/level/Game_Data.hpp"

ENG_REGISTER_COMPONENT(Room_AuIhuman);

void Room_AuIhuman::visit_fields(eng::FieldVisitor& v) {
  v.field("kill_count", kill_count);
  v.field("left_spawn", left_spawn);
  v.field("right_spawn", right_spawn);
  v.field("spawn_point", spawn_point);
  v.field("Normal_auhuman", Normal_auhuman);
  v.field("shoot_auhuman", shoot_auhuman);
  v.field("Boss", Boss);
  v.field("Achievement_time", Achievement_time);
  v.field("Room_time", Room_time);
  v.field("state_Clock", state_Clock);
  v.field("Enable_on_start", Enable_on_start);
}

void Room_AuIhuman::start() {
  EventManager& bus = EventManager::instatnce();
  bus.AddEvent<>("Enable_Room", eng::Delegate<>::bind(this, &Room_AuIhuman::Enable_Room));
  bus.AddEvent<>("Add_Kill_auHuman_count",
                 eng::Delegate<>::bind(this, &Room_AuIhuman::Add_Kill_auHuman_count));
  if (Enable_on_start) Enable_Room();
}

void Room_AuIhuman::on_destroy() {
  // Each removal rebuilds the delegate from the same object and method as in start, so that it
  // matches the one added there.
  EventManager& bus = EventManager::instatnce();
  bus.RemoveEvent<>("Enable_Room", eng::Delegate<>::bind(this, &Room_AuIhuman::Enable_Room));
  bus.RemoveEvent<>("Add_Kill_auHuman_count",
                    eng::Delegate<>::bind(this, &Room_AuIhuman::Add_Kill_auHuman_count));
}

void Room_AuIhuman::update() {
  if (state_Clock) Room_time += eng::Time::delta_time();
}

void Room_AuIhuman::Enable_Room() {
  // Neither kill_count nor Room_time is reset here; both carry on from their current values.
  spawn_normal_auhuman(5);
  state_Clock = true;
}

void Room_AuIhuman::Add_Kill_auHuman_count() {
  kill_count += 1;
  eng::Log::info("auHuman_kill:" + std::to_string(kill_count));
  // The counter rises by one per call, so no value is skipped and no wave starts twice.
  switch (kill_count) {
    case 5: spawn_normal_auhuman(5); break;
    case 10:
      spawn_normal_auhuman(4);
      spawn_shoot_auhuman();
      break;
    case 15:
      spawn_normal_auhuman(2);
      spawn_shoot_auhuman();
      spawn_Boss();
      break;
    case kClearCount: {
      Bound_Manager* rooms = Bound_Manager::Instance.get();
      if (!rooms || rooms->Get_Cur_level_name() != "铜人阵") break;
      rooms->Enter_next_level();
      state_Clock = false;
      // Strictly less: with the default 150, a clear at 149.9 seconds earns it and one at 150 does
      // not.
      if (Room_time < Achievement_time) Set_Achievement_if_any(Achievement::你过关);
      break;
    }
    default: break;
  }
}

void Room_AuIhuman::spawn_normal_auhuman(int count) { start_coroutine(dely_spawn(count)); }

eng::Routine Room_AuIhuman::dely_spawn(int count) {
  for (int i = 0; i < count; ++i) {
    int face = 0;
    // Chosen anew for each man and used before the wait, so another wave's coroutine cannot change
    // spawn_point in between.
    Get_spawn_point(face);
    Release(Normal_auhuman, face);
    co_await eng::wait_seconds(1);
  }
}

void Room_AuIhuman::spawn_shoot_auhuman() {
  int face = 0;
  Get_spawn_point(face);
  Release(shoot_auhuman, face);
}

void Room_AuIhuman::spawn_Boss() {
  int face = 0;
  // Called for its effect on spawn_point; the face is not used for the boss.
  Get_spawn_point(face);
  if (Boss) eng::world().instantiate(Boss, spawn_point, eng::Quat::identity());
}

Baby_control* Room_AuIhuman::Release(const eng::PrefabRef& kind, int face) {
  if (!kind) return nullptr;
  eng::GameObject* go = eng::world().instantiate(kind, spawn_point, eng::Quat::identity());
  auto* man = go ? go->get_component<Baby_control>() : nullptr;
  if (!man) return nullptr;
  man->is_auhuman_wave = true;  // its death counts here, and only here
  man->Exter_Inite_action(face);
  man->inite_baby_walk();
  return man;
}

eng::Vec3 Room_AuIhuman::Get_spawn_point(int& face) {
  face = 0;
  int r = eng::Random::gameplay().range(0, 2);  // drawn on every call, used or not
  Game_Data* g = Game_Data::Instance.get();
  Bound_Manager* rooms = Bound_Manager::Instance.get();
  eng::Vec2 p;
  // Without a player position or both walls the previous place stays and face is 0.
  if (!g || !g->Get_Player_point(p) || !rooms || !rooms->Left_Bound || !rooms->Right_Bound)
    return spawn_point;
  float L = rooms->Left_Bound->position().x, R = rooms->Right_Bound->position().x;
  eng::Transform* place = nullptr;
  // With walls at 0 and 30, a player at 4 is near the left one only and gets right_spawn; at 27
  // the gap of 3 gives left_spawn; at 15 the draw decides.
  if (p.x - L <= kWallNear) {
    if (R - p.x <= kWallNear) return spawn_point;  // hemmed in: the previous place
    face = 1, place = right_spawn.get();
  } else if (R - p.x <= kWallNear) {
    face = -1, place = left_spawn.get();
  } else if (r == 0) {
    face = 1, place = right_spawn.get();
  } else {
    face = -1, place = left_spawn.get();
  }
  if (place) spawn_point = place->position();
  return spawn_point;
}
