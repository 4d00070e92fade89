/*
 * Computes where the camera root should be in each physics step and writes it there. The follow
 * takes the locked target or the smoothed player position, limits it by the storey's height band
 * and by the walls read from Bound_Manager, and then moves the root. Bound_Manager's start calls
 * inite_Camare first, because the limits depend on the sizes measured there. Cutscene moves set
 * Anim_state to stop the follow, and Recover_Camera_state starts it again. Shake and zoom act on
 * the camera beneath the root, so they do not disturb the follow.
 */
#include "game/level/Camer_Manager.hpp"
#include "game/level/dethp_Map.hpp"

#include "game/core/Settings.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/Feel_Options.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/player_control.hpp"

ENG_REGISTER_COMPONENT(Camer_Manager);
ENG_METHOD(Camer_Manager, Room_Camare_anim);
ENG_METHOD(Camer_Manager, Recover_Camera_state);
ENG_METHOD(Camer_Manager, Recover_camera);

namespace {

constexpr eng::Vec3 kAbovePlayer{0, 0.9f, 0};  // the view looks at the fighters' chests

// Returns false and leaves out untouched when there is no session or no player.
bool player_position(eng::Vec3& out) {
  Game_Data* g = Game_Data::Instance.get();
  if (!g || !g->Player) return false;
  out = g->Player->transform().position();
  return true;
}

}  // namespace

void Camer_Manager::visit_fields(eng::FieldVisitor& v) {
  v.field("camera_size", camera_size);
  v.field("map_dethp", map_dethp);
  v.field("stairs_top", stairs_top);
  v.field("lock_camera", lock_camera);
  v.field("lock_target", lock_target);
  v.field("Main_camer", Main_camer);
  v.field("Camera_root", Camera_root);
  v.field("boss_pan_start", boss_pan_start);
  v.field("boss_pan_end", boss_pan_end);
  v.field("boss_point", boss_point);
  v.field("camera_newpoint", camera_newpoint);
  v.field("top_height", top_height);
  v.field("low_height", low_height);
  v.field("low_point", low_point);
  v.field("level_height", level_height);
  v.field("Camera_weight", Camera_weight);
  v.field("Left_Bound", Left_Bound);
  v.field("Right_Bound", Right_Bound);
  v.field("Anim_state", Anim_state);
}

void Camer_Manager::inite_Camare() {
  if (!Main_camer) Main_camer = eng::Camera::main();
  eng::Vec3 p;
  if (player_position(p)) {
    if (Camera_root) Camera_root->set_position(p + kAbovePlayer);
    last_player_point = p;
  }
  eng::Vec2 screen = eng::Camera::screen_size();
  eng::Log::info(std::to_string(static_cast<int>(screen.y)));
  eng::Log::info(std::to_string(static_cast<int>(screen.x)));
  eng::Log::info(std::to_string(screen.y > 0 ? screen.x / screen.y : 0));
  if (eng::Camera* cam = Main_camer.get()) {
    camera_size = cam->orthographic_size;
    // Half the width is the aspect times half the height: 16:9 with a size of 3 gives 5.333.
    // Without a camera the header's defaults stay.
    Camera_weight = cam->aspect() * camera_size;
  }
  if (!map_dethp) eng::Log::info("map_dethp==null");
  if (dethp_Map* map = map_dethp.get()) map->inite_map_dethp();
  // The root's lowest height puts the view's bottom edge on the marker: a marker at -1.59 with a
  // size of 3 gives 1.41.
  if (low_point) low_height = low_point->position().y + camera_size;
}

void Camer_Manager::fixed_update() {
  if (Anim_state || !Camera_root) return;
  eng::Vec3 p;
  // The test is on the target, not on lock_camera, so the view stays with the target after Unlock
  // for as long as the reference lives.
  if (lock_target) {
    p = lock_target->position() + kAbovePlayer;
  } else {
    eng::Vec3 player;
    if (!player_position(player)) return;
    float step = eng::Time::fixed_delta_time();
    // cur_vetc carries the speed from one step to the next, so it must outlive the call and be
    // cleared whenever the root is made to jump.
    p = eng::smooth_damp(camera_newpoint, player + kAbovePlayer, cur_vetc, step, 100.0f, step);
  }
  camera_newpoint = p;
  // Settled: the limits are not even recomputed.
  if ((p - last_player_point).sq_length() < 1e-10f) return;
  last_player_point = p;
  Bound_Manager* rooms = Bound_Manager::Instance.get();
  // The walls' present places are turned into limits for the view's centre: a right wall at 30
  // with a half width of 5.333 gives 24.667. These replace the limits that Bound_Manager set
  // directly.
  if (rooms && rooms->Left_Bound) Left_Bound = rooms->Left_Bound->position().x + Camera_weight;
  if (rooms && rooms->Right_Bound) Right_Bound = rooms->Right_Bound->position().x - Camera_weight;
  float y = p.y;
  float top = top_height;
  // After lower_Level with the header's heights, top_height is -4.92 and stairs_top 2.15. Until
  // the followed point sinks to -4.92 the cap stays at 2.15; from then on the lower band alone
  // counts.
  if (stairs_top > top_height) {
    if (p.y <= top_height)
      stairs_top = -1e9f;  // down: the storey's own band from now on
    else
      top = stairs_top;
  }
  if (y > top) y = top;
  if (y < low_height) y = low_height;
  float x = std::min(p.x, Right_Bound);
  // The left limit comes last, so it wins when the two cross. While the left
  // wall sweeps, the view never moves back.
  float root_x = Camera_root->position().x;
  if (rooms && rooms->is_follow && x < root_x)
    x = root_x;
  else
    x = std::max(x, Left_Bound);
  // The depth is fixed whatever the target's own z; an orthographic view does not change size with
  // distance.
  camera_newpoint = {x, y, -20};
  Camera_root->set_position(camera_newpoint);
}

void Camer_Manager::Jump_to_player() {
  eng::Vec3 p;
  if (!Camera_root || !player_position(p)) return;
  p = p + kAbovePlayer;
  // std::clamp needs low_height to be no greater than top_height, so the two must be moved
  // together.
  p.y = std::clamp(p.y, low_height, top_height);
  camera_newpoint = {p.x, p.y, -20};
  // Left over speed would carry the next smoothed step away from the new place.
  cur_vetc = {};
  Camera_root->set_position(camera_newpoint);
}

void Camer_Manager::Shack_camera(float duration, float strength) {
  eng::Camera* cam = Main_camer.get();
  // Shake off (the settings set the switch): neither the shake nor its zoom pulse.
  if (!cam || !Feel_Options::get().shake) return;
  // A running shake ends at once, without its callbacks, and this one starts
  // from the size and place that leaves.
  eng::tween::complete(cam->transform(), false);
  eng::tween::complete(*cam, false);
  eng::tween::shake_position(cam->transform(), duration, strength, 10, 90, false, true);
  // The pulse is based on the size measured at start, not the present one. A pulse cut short may
  // leave the camera at 0.92 of its size, and building on that would shrink the view with each
  // shake.
  float base = camera_size;
  eng::Ref<eng::Camera> ref(cam);
  auto get = [ref] { return ref ? ref->orthographic_size : 0.0f; };
  auto set = [ref](float s) {
    if (ref) ref->orthographic_size = s;
  };
  // Half the time goes into each direction: with 0.4 seconds and a size of 3, the view narrows to
  // 2.76 in 0.2 seconds and returns in another 0.2.
  float half = duration * 0.5f;
  eng::tween::to(cam, get, set, base * 0.92f, half).on_complete([ref, get, set, base, half] {
    if (ref) eng::tween::to(ref.get(), get, set, base, half);
  });
}

void Camer_Manager::Dead_Camera_action(float time) {
  eng::Time::set_time_scale(0.3f);
  // In scaled time at 0.3: `time` seconds of real time.
  invoke("Recover_camera", time * 0.3f, [this] { Recover_camera(); });
}

void Camer_Manager::Recover_camera() { eng::Time::set_time_scale(1); }

void Camer_Manager::lower_Level() {
  // The old top has to be saved before it is lowered on the next line.
  stairs_top = top_height;
  top_height -= level_height;
  low_height -= level_height;
  eng::Log::info(std::to_string(low_height));
}

void Camer_Manager::Up_Level() {
  // Going up has no transition: the raised band applies from the next follow step that moves the
  // root.
  stairs_top = -1e9f;
  top_height += level_height;
  low_height += level_height;
}

void Camer_Manager::Room_Camare_anim() {
  if (!Camera_root) return;
  // Nothing in this method clears the flag; the follow stays off until Recover_Camera_state is
  // called.
  Anim_state = true;
  eng::Transform& root = *Camera_root;
  root.set_position(boss_pan_start);
  eng::Ref<eng::Transform> ref(&root);
  eng::Vec3 back = boss_pan_start;
  eng::tween::move(root, boss_pan_end, 1.5f).on_complete([ref, back] {
    if (!ref) return;
    // A move to the place where the root already is serves as a pause. The whole pan takes 1.5 +
    // 1.5 + 1 = 4 seconds.
    eng::tween::move(*ref, ref->position(), 1.5f).on_complete([ref, back] {
      if (ref) eng::tween::move(*ref, back, 1.0f);
    });
  });
}

// The action runs on arrival, and not at all without a root. Anim_state is left alone, so the
// follow must already be stopped or it will write the root during the move.
void Camer_Manager::Move_to_Boss(std::function<void()> action) {
  if (!Camera_root) return;
  eng::tween::move(*Camera_root, boss_point, 0.2f).on_complete([action] {
    if (action) action();
  });
}

void Camer_Manager::Recover_Camera_state() {
  eng::Vec3 p;
  // The limits are not applied here; they return with the follow.
  if (Camera_root && player_position(p)) Camera_root->set_position(p + kAbovePlayer);
  Anim_state = false;
}

void Camer_Manager::Lock_Target(eng::Transform* target, float time) {
  // While a lock runs, further requests are dropped, so the first one keeps its target and its
  // time.
  if (lock_camera) return;
  lock_camera = true;
  lock_target = target;
  invoke("Unlock", time, [this] { Unlock(); });
}
