#pragma once
// Moves the game's one orthographic camera. The camera hangs under a root,
// and the root glides each physics step towards a point 0.9 above the
// player, held between the room's walls and inside a vertical band. The
// camera itself is only touched for effects: a shake with a short zoom
// pulse, and slow motion on a death. Cutscenes take the root over with
// scripted moves and hand it back.
#include <functional>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "game/core/SigleManger.hpp"

namespace eng {
class Camera;
}
class dethp_Map;

class Camer_Manager : public SigleManger_Mono<Camer_Manager> {
  ENG_COMPONENT(Camer_Manager)
 public:
  eng::Vec3 cur_vetc;                    // velocity state of the follow smoothing
  float camera_size = 3;                 // orthographic half-height, read at start
  bool lock_camera = false;              // between Lock_Target and Unlock
  eng::Ref<eng::Transform> lock_target;  // followed without smoothing while live
  eng::Ref<eng::Camera> Main_camer;      // the engine's main camera unless the scene names one
  eng::Ref<eng::Transform> Camera_root;  // what the follow moves; the camera's parent
  // The boss hall's pan (from its near side to its far side and back) and
  // where the camera looks at the boss.
  eng::Vec3 boss_pan_start{125.3f, 0.9f, -10};
  eng::Vec3 boss_pan_end{141, 0.9f, -10};
  eng::Vec3 boss_point{134, 0.9f, -10};
  // The point the follow computes; starts at the origin, so the first step
  // glides from there (held by the limits) towards the player.
  eng::Vec3 camera_newpoint;
  eng::Vec3 last_player_point;         // the last point applied
  float top_height = 2.15f;            // highest root y
  float low_height = 1.41f;            // lowest root y; low_point.y + camera_size at start
  eng::Ref<eng::Transform> low_point;  // marker of the lowest visible ground
  float level_height = 7.07f;          // one storey
  // Going down a storey, the band's old top is held here while the player
  // walks down the stairs: the root follows the player down to the new band
  // rather than dropping there at once and leaving the player above the view.
  // Below the new band's top it is let go (-1e9: none).
  float stairs_top = -1e9f;
  // Half the visible width in world units. It follows the letterboxed view
  // (the viewport's aspect), not the window, so the walls stay on screen.
  float Camera_weight = 5.333f;
  float Left_Bound = -1e9f, Right_Bound = 1e9f;  // root x limits, from the room walls
  bool Anim_state = false;                       // a cutscene drives the root; no follow
  eng::Ref<dethp_Map> map_dethp;                 // the parallax backdrop, started here

  void visit_fields(eng::FieldVisitor& v) override;
  // The follow.
  void fixed_update() override;

  void inite_Camare();
  void Shack_camera(float duration, float strength);
  void Dead_Camera_action(float time);
  void Recover_camera();
  void lower_Level();
  void Up_Level();
  void Room_Camare_anim();
  void Move_to_Boss(std::function<void()> action);
  void Recover_Camera_state();
  void Lock_Target(eng::Transform* target, float time);
  void Unlock() { lock_camera = false; }
  // Puts the root over the player at once (held by the band; the room's walls
  // follow on the next step), with the follow's smoothing at rest.
  void Jump_to_player();  // the target stays set
};
