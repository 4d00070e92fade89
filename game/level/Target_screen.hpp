#pragma once
// Keeps the picture at 16:9 on any screen: the camera on this object gets
// the largest centred 16:9 viewport (bars above and below, or at the sides).
// It fits when it wakes, before anything reads the view's width, and again
// in the first frame after the screen changes size.
#include "engine/scene/component.hpp"

namespace eng {
class Camera;
}

class Target_screen : public eng::Behaviour {
  ENG_COMPONENT(Target_screen)
 public:
  int screenW = 0, screenH = 0;  // the screen size last fitted
  static constexpr float designWH = 16.0f / 9.0f;
  eng::Ref<eng::Camera> camera;

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;
  void update() override;
  void UpdateCameraRect();
};
