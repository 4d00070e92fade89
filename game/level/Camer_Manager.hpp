#pragma once
// Moves the game's one orthographic camera. The camera hangs under a root,
// and the root glides each physics step towards a point 0.9 above the
// player, held between the room's walls and inside a vertical band. The
// camera itself only shakes (with a short zoom pulse) and slows time on a
// death.
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "game/core/SigleManger.hpp"

namespace eng {
class Camera;
}

class Camer_Manager : public SigleManger_Mono<Camer_Manager> {
  ENG_COMPONENT(Camer_Manager)
 public:
  eng::Vec3 cur_vetc;        // velocity state of the follow smoothing
  float camera_size = 3;     // orthographic half-height, read at start
  bool lock_camera = false;
  eng::Ref<eng::Transform> lock_target;  // followed without smoothing when live
  eng::Ref<eng::Camera> Main_camer;
  eng::Ref<eng::Transform> Camera_root;
  eng::Vec3 camera_newpoint;
  eng::Vec3 last_player_point;
  float top_height = 2.15f;
  float low_height = 1.41f;
  eng::Ref<eng::Transform> low_point;
  float level_height = 7.07f;
  float Camera_weight = 5.333f;  // half the visible width
  float Left_Bound = -1e9f, Right_Bound = 1e9f;
  bool Anim_state = false;  // a cutscene drives the root

  void visit_fields(eng::FieldVisitor& v) override;
  void fixed_update() override;

  void inite_Camare();
  void Shack_camera(float duration, float strength);
  void Dead_Camera_action(float time);
  void Recover_camera();
  void lower_Level();
  void Up_Level();
  void Recover_Camera_state();
  void Lock_Target(eng::Transform* target, float time);
  void Unlock() { lock_camera = false; }
};
