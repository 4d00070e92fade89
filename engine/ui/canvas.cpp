/*
 * Keeps one list of enabled canvases for all worlds and derives the uniform window scale.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>

namespace eng {

namespace {
std::vector<Canvas*>& shown_list() {
  static std::vector<Canvas*> list;
  return list;
}
void remove(Canvas* c) {
  auto& l = shown_list();
  l.erase(std::remove(l.begin(), l.end(), c), l.end());
}
}  // namespace

float canvas_scale(Vec2 window_px) {
  float s = std::min(window_px.x / kUiReferenceSize.x, window_px.y / kUiReferenceSize.y);
  // A zero-sized window gives 1, so canvas_size never divides by zero.
  return s > 0 ? s : 1.0f;
}

Vec2 canvas_size(Vec2 window_px) {
  float s = canvas_scale(window_px);
  return {window_px.x / s, window_px.y / s};
}

// Harmless after on_disable: the erase then finds nothing.
Canvas::~Canvas() { remove(this); }
void Canvas::on_enable() { shown_list().push_back(this); }
void Canvas::on_disable() { remove(this); }
const std::vector<Canvas*>& Canvas::shown() { return shown_list(); }

}  // namespace eng
