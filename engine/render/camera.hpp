#pragma once
// The orthographic camera. It looks along +z from its transform's position;
// the view is orthographic_size world units from its centre to its top edge
// and as wide as its viewport's pixel aspect allows.
//
// Screen points follow the game's convention: pixels with the origin at the
// bottom-left of the window and y up (SDL's window pixels run top-down; the
// renderer flips them). z of a screen point is the distance in front of the
// camera along +z.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class Camera final : public Component {
  ENG_COMPONENT(Camera)
 public:
  ~Camera() override;
  void visit_fields(FieldVisitor& v) override;
  void on_enable() override;
  void on_disable() override;

  // The enabled camera on an active object tagged "MainCamera", else the
  // first enabled camera; creation order decides among several.
  static Camera* main();
  // The output size in pixels (the renderer's, else the run's configured size).
  static Vec2 screen_size();

  // The viewport in pixels (bottom-up), for a given output size or the current one.
  Rect pixel_rect(Vec2 screen) const;
  Rect pixel_rect() const { return pixel_rect(screen_size()); }
  // Viewport width / height: what the visible half-width follows.
  float aspect() const;
  float half_height() const { return orthographic_size; }
  float half_width() const { return orthographic_size * aspect(); }
  // The world rectangle the camera sees.
  Rect world_rect() const;
  // Pixels per world unit on screen.
  float pixels_per_unit() const;

  Vec3 world_to_screen_point(Vec3 world) const;
  Vec3 screen_to_world_point(Vec3 screen) const;
  // Sets the viewport to the largest centred rectangle of that aspect in the
  // current window (bars left and right, or above and below).
  void fit_aspect(float aspect);
  // The normalised viewport that fits an aspect into a screen of that size.
  static Rect fitted_rect(float aspect, Vec2 screen);

  float orthographic_size = 5;               // half the view height in world units
  Color background{0.19f, 0.30f, 0.47f, 1};  // fills the viewport before the world is drawn
  // Normalised viewport (0..1 of the window, origin bottom-left).
  Vec2 viewport_position{0, 0};
  Vec2 viewport_size{1, 1};
  // When above 0, the viewport is refitted to this aspect (16/9 letterboxes
  // any window) every time it is used, whatever the window does.
  float keep_aspect = 0;

 private:
  Rect normalised_rect(Vec2 screen) const;
};

}  // namespace eng
