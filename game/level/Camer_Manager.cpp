#include "game/level/Camer_Manager.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/player_control.hpp"

ENG_REGISTER_COMPONENT(Camer_Manager);

void Camer_Manager::visit_fields(eng::FieldVisitor& v) {
  v.field("camera_size", camera_size);
  v.field("Main_camer", Main_camer);
  v.field("Camera_root", Camera_root);
  v.field("top_height", top_height);
  v.field("low_height", low_height);
  v.field("low_point", low_point);
  v.field("level_height", level_height);
  v.field("Camera_weight", Camera_weight);
  v.field("Left_Bound", Left_Bound);
  v.field("Right_Bound", Right_Bound);
  v.field("Anim_state", Anim_state);
}

namespace {

eng::Vec3 player_position(bool& found) {
  Game_Data* g = Game_Data::Instance.get();
  found = g && g->Player;
  return found ? g->Player->transform().position() : eng::Vec3{};
}

}  // namespace

void Camer_Manager::inite_Camare() {
  if (!Main_camer) Main_camer = eng::Camera::main();
  bool found = false;
  eng::Vec3 p = player_position(found);
  if (Camera_root && found) Camera_root->set_position(p + eng::Vec3{0, 0.9f, 0});
  last_player_point = p;
  if (Main_camer) {
    // The visible half-width follows the letterboxed view, not the window.
    float aspect = Main_camer->aspect();
    eng::Log::info("camera aspect " + std::to_string(aspect));
    camera_size = Main_camer->orthographic_size;
    Camera_weight = aspect * camera_size;
  }
  if (low_point) low_height = low_point->position().y + camera_size;
}

void Camer_Manager::fixed_update() {
  if (Anim_state || !Camera_root) return;
  bool found = false;
  eng::Vec3 target = player_position(found);
  if (!found && !lock_target) return;
  eng::Vec3 p;
  if (lock_target) {
    p = lock_target->position() + eng::Vec3{0, 0.9f, 0};
  } else {
    float step = eng::Time::fixed_delta_time();
    p = eng::smooth_damp(camera_newpoint, target + eng::Vec3{0, 0.9f, 0}, cur_vetc, step, 100.0f,
                         step);
  }
  camera_newpoint = p;
  if ((p - last_player_point).sq_length() < 1e-10f) return;
  last_player_point = p;
  Bound_Manager* bounds = Bound_Manager::Instance.get();
  if (bounds && bounds->Left_Bound && bounds->Right_Bound) {
    Left_Bound = bounds->Left_Bound->position().x + Camera_weight;
    Right_Bound = bounds->Right_Bound->position().x - Camera_weight;
  }
  float y = std::max(std::min(p.y, top_height), low_height);
  float x = std::min(p.x, Right_Bound);
  if (bounds && bounds->is_follow)
    x = x < Camera_root->position().x ? Camera_root->position().x : std::max(x, Left_Bound);
  else
    x = std::max(x, Left_Bound);
  camera_newpoint = {x, y, -20};
  Camera_root->set_position(camera_newpoint);
}

void Camer_Manager::Shack_camera(float duration, float strength) {
  eng::Camera* cam = Main_camer.get();
  if (!cam) return;
  eng::tween::complete(cam->transform(), false);
  eng::tween::complete(*cam, false);
  eng::tween::shake_position(cam->transform(), duration, strength, 10, 90, false, true);
  float base = camera_size;
  auto get = [cam] { return cam->orthographic_size; };
  auto set = [cam](float s) { cam->orthographic_size = s; };
  eng::tween::to(cam, get, set, base * 0.92f, duration * 0.5f).on_complete([cam, get, set, base, duration] {
    eng::tween::to(cam, get, set, base, duration * 0.5f);
  });
}

void Camer_Manager::Dead_Camera_action(float time) {
  eng::Time::set_time_scale(0.3f);
  invoke("Recover_camera", time * 0.3f, [this] { Recover_camera(); });
}

void Camer_Manager::Recover_camera() { eng::Time::set_time_scale(1); }

void Camer_Manager::lower_Level() {
  top_height -= level_height;
  low_height -= level_height;
  eng::Log::info(std::to_string(low_height));
}

void Camer_Manager::Up_Level() {
  top_height += level_height;
  low_height += level_height;
}

void Camer_Manager::Recover_Camera_state() {
  bool found = false;
  eng::Vec3 p = player_position(found);
  if (Camera_root && found) Camera_root->set_position(p + eng::Vec3{0, 0.9f, 0});
  Anim_state = false;
}

void Camer_Manager::Lock_Target(eng::Transform* target, float time) {
  if (lock_camera) return;
  lock_camera = true;
  lock_target = target;
  invoke("Unlock", time, [this] { Unlock(); });
}
