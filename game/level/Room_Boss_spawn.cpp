/*
 * Wakes seated followers in timed waves and passes the boss's call on to the minions. Enbale_Spawn
 * opens the schedule, update starts a wave when the gap has run out, and dely_spawn takes
 * followers off follower_list, pushing last_wave_time forward as it goes. The recall uses
 * sum_list, which the waves do not shorten.
 */
#include "game/level/Room_Boss_spawn.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "game/core/EventManager.hpp"
#include "game/enemies/minion/Baby_control.hpp"

ENG_REGISTER_COMPONENT(Room_Boss_spawn);
ENG_METHOD(Room_Boss_spawn, Enbale_Spawn);

namespace {
// Adding and removing both build the delegate here, so that the two match.
eng::Delegate<> on_had_baby(Room_Boss_spawn* r) {
  return eng::Delegate<>::bind(r, &Room_Boss_spawn::Get_Room_had_baby);
}
eng::Delegate<> on_call_back(Room_Boss_spawn* r) {
  return eng::Delegate<>::bind(r, &Room_Boss_spawn::Call_back_all_baby);
}
}  // namespace

void Room_Boss_spawn::visit_fields(eng::FieldVisitor& v) {
  v.field("start_room", start_room);
  v.field("wave_gap_time", wave_gap_time);
  v.field("Wave_number", Wave_number);
  v.field("follower_list", follower_list);
  v.field("sum_list", sum_list);
  v.field("had_baby", had_baby);
}

void Room_Boss_spawn::awake() {
  EventManager::instatnce().AddEvent("Get_Room_had_baby", on_had_baby(this));
  EventManager::instatnce().AddEvent("Call_back_all_baby", on_call_back(this));
}

void Room_Boss_spawn::on_destroy() {
  EventManager::instatnce().RemoveEvent("Get_Room_had_baby", on_had_baby(this));
  EventManager::instatnce().RemoveEvent("Call_back_all_baby", on_call_back(this));
}

void Room_Boss_spawn::update() {
  if (!start_room) return;
  // Wave_number holds the waves already started: 0 and 1 give two followers, 2 and 3 give three.
  if (eng::Time::time() > last_wave_time + wave_gap_time) Spawn_Follower(Wave_number > 1 ? 3 : 2);
}

void Room_Boss_spawn::Enbale_Spawn() {
  // Two seconds of the gap count as served: with 6, the first wave comes just over 4 seconds
  // later.
  last_wave_time = eng::Time::time() - 2;
  start_room = true;
}

void Room_Boss_spawn::Spawn_Follower(int count) {
  start_coroutine(dely_spawn(count));
  last_wave_time = eng::Time::time();
  // After the fourth wave update starts no more; the coroutine just begun still finishes its
  // releases.
  if (++Wave_number >= 4) start_room = false;
}

eng::Routine Room_Boss_spawn::dely_spawn(int count) {
  for (int i = 0; i < count; ++i) {
    // A list that runs short ends the wave: there is nobody left to wake.
    while (!follower_list.empty() && !follower_list.back()) follower_list.pop_back();
    if (follower_list.empty()) co_return;
    Baby_control* f = follower_list.back().get();
    follower_list.pop_back();
    f->Exter_Inite_action(1);
    co_await eng::wait_seconds(1);
    // Stamped after the wait: a wave of two releases at 0 and 1 s and stamps at 1 and 2 s, so a
    // gap of 6 starts the next wave about 8 s after this one.
    last_wave_time = eng::Time::time();
  }
}

void Room_Boss_spawn::Call_back_all_baby() {
  eng::Log::info("call_all_baby");
  for (auto& r : sum_list)
    if (Baby_control* b = r.get()) b->Callde_to_Kovran();
}

void Room_Boss_spawn::Get_Room_had_baby() {
  --had_baby;
  eng::Log::info("had_baby:" + std::to_string(had_baby));
}
