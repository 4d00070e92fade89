/*
 * Polls the screen size and refits the camera's viewport when it differs from the size last
 * stored.
 */
#include "game/level/Target_screen.hpp"

#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"

ENG_REGISTER_COMPONENT(Target_screen);

void Target_screen::visit_fields(eng::FieldVisitor& v) {
  v.field("screenW", screenW);
  v.field("screenH", screenH);
}

void Target_screen::awake() {
  camera = game_object().get_component<eng::Camera>();
  UpdateCameraRect();
}

void Target_screen::update() {
  eng::Vec2 s = eng::Camera::screen_size();
  if (static_cast<int>(s.x) != screenW || static_cast<int>(s.y) != screenH) UpdateCameraRect();
}

void Target_screen::UpdateCameraRect() {
  eng::Vec2 s = eng::Camera::screen_size();
  // Stored before the checks below, so after a missing camera or a zero size update does not retry
  // until the size changes.
  screenW = static_cast<int>(s.x);
  screenH = static_cast<int>(s.y);
  eng::Camera* cam = camera.get();
  if (!cam || screenW <= 0 || screenH <= 0) return;
  // This component owns the viewport: the camera's own refit stays off.
  cam->keep_aspect = 0;
  // 1920 by 1080 takes the full viewport; 1366 by 768 is about 1.7786 and goes to fit_aspect.
  if (std::abs(s.x / s.y - designWH) < 1e-6f) {
    cam->viewport_position = {0, 0};
    cam->viewport_size = {1, 1};
    return;
  }
  cam->fit_aspect(designWH);
}
