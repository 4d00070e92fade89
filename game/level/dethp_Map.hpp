#pragma once
// The street's parallax backdrop: three layers that follow a fraction of the
// camera's sideways movement (a factor of 1 keeps a layer still on screen, 0
// leaves it fixed in the world), and a fraction of the vertical movement of
// the player while the player is above the camera, else of the camera's.
// Nothing moves until the camera controller starts it (inite_map_dethp);
// it then runs after every other step of the frame, so it sees the camera
// where the frame leaves it.
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

class dethp_Map : public eng::Behaviour {
  ENG_COMPONENT(dethp_Map)
 public:
  eng::Ref<eng::Transform> layer_1, layer_2, layer_3;
  eng::Vec3 Camera_last_point;
  eng::Vec3 player_last_point;
  bool is_inite = false;
  float back_layer_1_offset = 0.9f, back_layer_2_offset = 0.6f, back_layer_3_offset = 0.3f;
  float back_layer_1_offset_Y = 0, back_layer_2_offset_Y = 0, back_layer_3_offset_Y = 0;

  void visit_fields(eng::FieldVisitor& v) override;
  void late_update() override;

  // Takes the camera's and the player's positions as the starting points.
  void inite_map_dethp();
  void Load_BackGround() {}
};
