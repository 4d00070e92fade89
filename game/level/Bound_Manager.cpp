/*
 * Moves a level from room to room by counting deaths and shifting two walls. On start the walls
 * are placed, the camera is measured and the current room's characters are woken. Each reported
 * death adds to a count, and a full count opens the way, at once or by enabling the exit trigger.
 * Entering a room steps Cur_Level, on which the room and marker look-ups rest, and sets is_follow;
 * update then carries the left wall along behind the view until it reaches Cur_Left_Bound_pos.
 */
#include "game/level/Bound_Manager.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/characters/Character.hpp"
#include "game/core/EventManager.hpp"
#include "game/level/Camer_Manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/level/Level_Enter_Trigger.hpp"
#include "game/player/player_control.hpp"
#include "game/ui/UI_Manager.hpp"

ENG_REGISTER_COMPONENT(Bound_Manager);
ENG_METHOD(Bound_Manager, Enter_next_level);
ENG_METHOD(Bound_Manager, Kill_Cur_level);
ENG_METHOD(Bound_Manager, Left_Bound_Follow_Camare);

namespace {
// Where the stairwell drops the player, on the front line of the street.
constexpr eng::Vec3 kStairwellLanding{50.7f, -1.57f, 0};
}  // namespace

void Bound_Manager::visit_fields(eng::FieldVisitor& v) {
  v.field("Cur_Left_Bound_pos", Cur_Left_Bound_pos);
  v.field("Left_Bound", Left_Bound);
  v.field("Right_Bound", Right_Bound);
  v.field("Cur_Level", Cur_Level);
  v.field("Cur_level_Kill_Count", Cur_level_Kill_Count);
  v.field("Level_Point", Level_Point);
  v.field("Level_Enemy", Level_Enemy);
  v.field("is_follow", is_follow);
  // start overwrites this with the camera's measured value when there is a Camer_Manager.
  v.field("Camare_wieth", Camare_wieth);
}

void Bound_Manager::start() {
  if (Left_Bound && Level_Point.size() > 0 && Level_Point[0])
    Left_Bound->set_position(Level_Point[0]->position());
  if (Right_Bound && Level_Point.size() > 1 && Level_Point[1])
    Right_Bound->set_position(Level_Point[1]->position());
  // This must come before inite_Level: the wall setters shift the camera's limits by Camare_wieth,
  // and with a width of 0 they would let the view's centre, not its edge, go as far as the wall.
  if (auto* cam = Camer_Manager::Instance.get()) {
    cam->inite_Camare();
    Camare_wieth = cam->Camera_weight;
  }
  // The count is taken from the list itself, so a value set before start is lost.
  for (auto& room : Level_Enemy) room.Enemy_Count = static_cast<int>(room.characters.size());
  inite_Level();
}

void Bound_Manager::update() {
  // The cue goes once the player is in the next room: the left wall has
  // caught up and no exit waits to be walked into.
  if (auto* ui = UI_Manager::Instance.get(); ui && !is_follow) {
    Level_Data* room = Cur_room();
    Level_Enter_Trigger* exit = room ? room->level_trigger.get() : nullptr;
    if (!(exit && exit->enabled())) ui->Show_go_cue(false);
  }
  if (!is_follow || !Left_Bound) return;
  // The wall stands at the view's left edge: with the centre at 20 and a half width of 5.333 it is
  // at 14.667. For a stop at 30 the sweep therefore ends once the centre reaches 35.333.
  Left_Bound->set_position({view_x() - Camare_wieth, 0, 0});
  if (Left_Bound->position().x < Cur_Left_Bound_pos) return;
  // With the flag cleared the next frame returns early, so the event below goes out once per
  // sweep.
  is_follow = false;
  if (Get_Cur_level_name() == "铜人阵") EventManager::instatnce().InvokEvent("Enable_Room");
}

float Bound_Manager::view_x() const {
  Camer_Manager* cam = Camer_Manager::Instance.get();
  if (cam && cam->Camera_root) return cam->Camera_root->position().x;
  eng::Camera* main = eng::Camera::main();
  return main ? main->transform().position().x : 0;
}

void Bound_Manager::inite_Level() {
  Set_Left_Bound(nullptr);
  Set_Right_Bound(nullptr);
  if (Level_Data* room = Cur_room()) room->active_all_character();
}

// A given point also becomes the stop of the sweep. With null the wall goes to the current room's
// near marker and Cur_Left_Bound_pos keeps its value.
void Bound_Manager::Set_Left_Bound(eng::Transform* point) {
  if (!Left_Bound) return;
  float x = point ? point->position().x : Get_Cur_point().x;
  if (point) Cur_Left_Bound_pos = x;
  Left_Bound->set_position({x, Left_Bound->position().y, 0});
  if (auto* cam = Camer_Manager::Instance.get()) cam->Left_Bound = x + Camare_wieth;
}

void Bound_Manager::Set_Right_Bound(eng::Transform* point) {
  if (!Right_Bound) return;
  // Null means marker Cur_Level + 1, the current room's far edge, so Cur_Level has to be stepped
  // before this is called.
  float x = point ? point->position().x : Get_next_point().x;
  Right_Bound->set_position({x, Right_Bound->position().y, 0});
  if (auto* cam = Camer_Manager::Instance.get()) cam->Right_Bound = x - Camare_wieth;
}

// The index is clamped: with four markers, index 7 gives the last one, number 3. An empty list or
// a null marker gives the origin.
eng::Vec2 Bound_Manager::marker(int index) const {
  if (Level_Point.empty()) return {};
  int i = std::clamp(index, 0, static_cast<int>(Level_Point.size()) - 1);
  return Level_Point[i] ? Level_Point[i]->position().xy() : eng::Vec2{};
}

eng::Vec2 Bound_Manager::Get_Cur_point() const { return marker(Cur_Level); }
eng::Vec2 Bound_Manager::Get_next_point() const { return marker(Cur_Level + 1); }

Level_Data* Bound_Manager::Cur_room() { return room_valid() ? &Level_Enemy[Cur_Level] : nullptr; }

void Bound_Manager::Update_Level_person_Count() {
  Level_Data* room = Cur_room();
  if (!room) return;  // past the last room nothing counts
  Cur_level_Kill_Count += 1;
  // With three enemies the first two calls stop here and the third goes on. A room that counts
  // none still needs one call, as the test is made only here.
  if (Cur_level_Kill_Count < room->Enemy_Count) return;
  // Reset before the way opens, so the next room counts from zero.
  Cur_level_Kill_Count = 0;
  if (auto* ui = UI_Manager::Instance.get()) ui->Show_go_cue(true, room->level_trigger.get());
  if (Level_Enter_Trigger* exit = room->level_trigger.get()) {
    exit->set_enabled(true);  // the player must now walk into it
    return;
  }
  Enter_next_level();
}

void Bound_Manager::Enter_next_level() {
  Cur_Level += 1;
  // The walls and is_follow are left untouched here, so the player stays inside the last room.
  if (!room_valid()) return;  // no further room: Cur_Level stays past the end
  is_follow = true;
  Set_Right_Bound(nullptr);
  Level_Data& room = Level_Enemy[Cur_Level];
  room.active_all_character();
  // This comes last because a room may replace the right wall that was just set from the markers.
  room_entry_action(room);
}

void Bound_Manager::room_entry_action(Level_Data& room) {
  Cur_Left_Bound_pos = Get_Cur_point().x;
  Camer_Manager* cam = Camer_Manager::Instance.get();
  if (room.Level_Name == "第二关") {
    // The underpass lies one storey down, under the first room's right part.
    if (cam) cam->lower_Level();
    // The room's own walls replace the markers. is_follow is still set, so the next update puts
    // the left wall back at the view's edge and sweeps it towards this new stop.
    Set_Left_Bound(room.left_bound.get());
    eng::Log::info(std::to_string(Cur_Left_Bound_pos));
    Set_Right_Bound(room.right_bound.get());
  } else if (room.Level_Name == "第三关楼梯间") {
    // The band must be raised before Jump_to_player, which clamps to it. With the header's
    // heights, lowered once and raised again, it is 1.41 to 2.15, and the landing's view point of
    // -1.57 + 0.9 = -0.67 is lifted to 1.41.
    if (cam) {
      cam->top_height += cam->level_height;
      cam->low_height += cam->level_height;
    }
    Game_Data* g = Game_Data::Instance.get();
    if (g && g->Player) g->Player->transform().set_position(kStairwellLanding);
    // The view goes with the player rather than gliding after it, so the
    // player is not out of sight on the way.
    if (cam) cam->Jump_to_player();
  } else if (room.Level_Name == "第五关") {
    if (auto* audio = Audio_Manager::Instance.get()) {
      audio->Play_vxf_audio(Audio_Type::SFX, "其它_大军_出场");
      audio->Play_Other_bgm("BGM_大军");
    }
  }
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
  // The loop runs over a separate list of pointers, so it still finishes the old room if one of
  // the hits moves Cur_Level on. Entries may be null.
  for (Character* c : Get_Cur_Level_Enemy())
    if (c) c->On_hurt(999, {0, 0}, {0, 0}, 1, false);
}
