/*
 * Maps between world units and window pixels through a viewport, and keeps the list from which the
 * main camera is chosen. The conversions start from pixel_rect, which rounds the normalised
 * viewport for the current screen size, and derive the scale from its height and
 * orthographic_size. Nothing is cached, so a resized window or a changed field counts at the next
 * call. Enabling and disabling maintain the shared camera list.
 */
#include "engine/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"

namespace eng {
namespace {

// Enabled cameras on active objects, by creation id (main() takes the first).
std::vector<Camera*>& enabled_cameras() {
  static std::vector<Camera*> list;
  return list;
}

void forget(Camera* c) {
  auto& list = enabled_cameras();
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

}  // namespace

ENG_REGISTER_COMPONENT(Camera);

// Removing a camera that is not listed does nothing, so this is harmless after on_disable and
// leaves no dangling pointer if that did not run.
Camera::~Camera() { forget(this); }

void Camera::visit_fields(FieldVisitor& v) {
  v.field("orthographic_size", orthographic_size);
  v.field("background", background);
  v.field("viewport_position", viewport_position);
  v.field("viewport_size", viewport_size);
  v.field("keep_aspect", keep_aspect);
}

void Camera::on_enable() {
  auto& list = enabled_cameras();
  // Keeps each camera in the list once, even if it is enabled twice.
  if (std::find(list.begin(), list.end(), this) != list.end()) return;
  auto at = std::lower_bound(list.begin(), list.end(), this,
                             [](const Camera* a, const Camera* b) { return a->id() < b->id(); });
  list.insert(at, this);
}

void Camera::on_disable() { forget(this); }

Camera* Camera::main() {
  auto& list = enabled_cameras();
  for (Camera* c : list)
    if (c->game_object().compare_tag("MainCamera")) return c;
  return list.empty() ? nullptr : list.front();
}

Vec2 Camera::screen_size() {
  if (Renderer* r = Renderer::get())
    return {static_cast<float>(r->width()), static_cast<float>(r->height())};
  if (World* w = World::current_or_null()) return w->screen_size();
  return {1280, 720};
}

// The result is a fraction of the screen. For 16/9 on 2000x900, w = 1.778 / 2.222 = 0.8, giving
// {0.1, 0, 0.8, 1}. Sizes or aspects that are not positive give the full screen.
Rect Camera::fitted_rect(float aspect, Vec2 screen) {
  if (aspect <= 0 || screen.x <= 0 || screen.y <= 0) return {0, 0, 1, 1};
  float screen_aspect = screen.x / screen.y;
  if (screen_aspect > aspect) {
    float w = aspect / screen_aspect;  // bars left and right
    return {(1 - w) / 2, 0, w, 1};
  }
  float h = screen_aspect / aspect;  // bars above and below
  return {0, (1 - h) / 2, 1, h};
}

void Camera::fit_aspect(float aspect) {
  Rect r = fitted_rect(aspect, screen_size());
  viewport_position = {r.x, r.y};
  viewport_size = {r.w, r.h};
}

Rect Camera::normalised_rect(Vec2 screen) const {
  // A positive keep_aspect overrides the stored viewport, including one set by fit_aspect.
  if (keep_aspect > 0) return fitted_rect(keep_aspect, screen);
  // Clipped to the window, as the editor's engine does.
  float x0 = clamp01(viewport_position.x), y0 = clamp01(viewport_position.y);
  float x1 = clamp01(viewport_position.x + viewport_size.x);
  float y1 = clamp01(viewport_position.y + viewport_size.y);
  // A negative viewport size ends up as an empty rectangle, not a negative one.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect Camera::pixel_rect(Vec2 screen) const {
  // Whole pixels, so drawing, clipping and conversions agree exactly.
  Rect n = normalised_rect(screen);
  // Edges are rounded rather than widths, so neighbouring viewports share an edge: halves of 1281
  // pixels become 0..641 and 641..1281.
  float x0 = std::round(n.x * screen.x), x1 = std::round((n.x + n.w) * screen.x);
  float y0 = std::round(n.y * screen.y), y1 = std::round((n.y + n.h) * screen.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

float Camera::aspect() const {
  Rect r = pixel_rect();
  return r.h > 0 ? r.w / r.h : 1.0f;
}

float Camera::pixels_per_unit() const {
  Rect r = pixel_rect();
  return r.h / (2 * std::max(orthographic_size, 1e-4f));
}

Rect Camera::world_rect() const {
  Vec3 c = transform().position();
  float hh = orthographic_size, hw = half_width();
  return {c.x - hw, c.y - hh, 2 * hw, 2 * hh};
}

Vec3 Camera::world_to_screen_point(Vec3 world) const {
  Rect r = pixel_rect();
  // With a 1280x720 viewport and size 5 this is 72 pixels per unit, so a point one unit right of
  // the camera lands at x = 640 + 72 = 712. The lower limit prevents division by zero.
  float ppu = r.h / (2 * std::max(orthographic_size, 1e-4f));
  Vec3 c = transform().position();
  return {r.x + r.w / 2 + (world.x - c.x) * ppu, r.y + r.h / 2 + (world.y - c.y) * ppu,
          world.z - c.z};
}

Vec3 Camera::screen_to_world_point(Vec3 screen) const {
  Rect r = pixel_rect();
  float ppu = r.h / (2 * std::max(orthographic_size, 1e-4f));
  Vec3 c = transform().position();
  // A viewport without height has no scale to invert, so x and y fall back to the camera's own.
  if (ppu <= 0) return {c.x, c.y, c.z + screen.z};
  return {c.x + (screen.x - r.x - r.w / 2) / ppu, c.y + (screen.y - r.y - r.h / 2) / ppu,
          c.z + screen.z};
}

}  // namespace eng
