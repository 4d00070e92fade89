#pragma once
// Gallery content: keeps one of each kind of tween running on the gallery's
// objects, restarting each as it ends: a sprite moving back and forth (chained
// by completion callbacks), a crate shaking, a sprite cycling through
// colours, a UI text fading out and in, a radial fill sweeping, and the
// camera zooming slightly in and out. Unset targets are skipped.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class Camera;
class Image;
class SpriteRenderer;
class Text;
}  // namespace eng

class Gallery_Tweens : public eng::Behaviour {
  ENG_COMPONENT(Gallery_Tweens)
 public:
  eng::Ref<eng::Transform> mover;  // moves between two world points
  eng::Vec3 move_from, move_to;
  float move_seconds = 2;

  eng::Ref<eng::Transform> shaker;  // shaken every shake_every seconds
  float shake_every = 1.5f;
  float shake_strength = 0.3f;

  eng::Ref<eng::SpriteRenderer> tinted;  // goes through colors, one per color_seconds
  std::vector<eng::Color> colors;
  float color_seconds = 0.8f;

  eng::Ref<eng::Text> fading_text;  // alpha 1 → fade_to → 1, each fade_seconds
  float fade_to = 0.1f;
  float fade_seconds = 1;

  eng::Ref<eng::Image> radial;  // fill 0 → 1 in fill_seconds, then again
  float fill_seconds = 2;

  eng::Ref<eng::Camera> camera;  // orthographic size × zoom and back, each zoom_seconds
  float zoom = 1;                // 1: no zoom
  float zoom_seconds = 3;

  void visit_fields(eng::FieldVisitor& v) override;
  void start() override;

 private:
  void move_leg(bool outward);
  void next_color(size_t index);
  eng::Routine shake_loop();
  eng::Routine fade_loop();
  eng::Routine fill_loop();
  eng::Routine zoom_loop();
};
