#pragma once
// Leaves skeletal after-images behind a moving object: every spaceTime
// frames, if it moved, a copy of the skeleton stands where it is. Each copy
// removes itself after shad_life seconds.
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

class delay_shad : public eng::Behaviour {
  ENG_COMPONENT(delay_shad)
 public:
  std::string spine_asset;    // skeleton data of the after-image
  int32_t spaceTime = 5;      // frames between two bakes
  int32_t countTime = 0;      // frames counted
  eng::Vec3 oldPos{0, 0, 0};  // position at the last bake
  float shad_life = 0.8f;     // seconds an after-image stays
  // Turn of each after-image (Euler degrees); (0, 0, 0) faces the camera.
  eng::Vec3 shad_rotation{-90, 0, 0};
  // Editor-only fields, read by nothing.
  bool isMove = false;
  std::vector<std::string> skinList;
  std::string skinmesh;
  std::string bakeMat;

  void visit_fields(eng::FieldVisitor& v) override;
  void update() override;
};
