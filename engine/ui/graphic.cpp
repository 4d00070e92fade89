/*
 * Writes graphics into a reused draw list: used_ counts the items filled in this build, and a new
 * slot is added only when the old ones run out.
 */
#include "engine/ui/graphic.hpp"

namespace eng {

void UiDrawContext::add(TextureId texture, const std::vector<Vertex>& vertices,
                        const std::vector<int>& indices) {
  if (vertices.empty()) return;
  if (used_ == items_.size()) items_.emplace_back();
  DrawItem& item = items_[used_];
  item.pass = DrawPass::Ui;
  item.texture = texture;
  item.sorting_layer = sorting_layer;
  item.order = static_cast<int>(used_);  // hierarchy order, kept by the sort
  item.depth = 0;
  item.vertices.assign(vertices.begin(), vertices.end());
  // On a canvas 1080 high, y = 1000 becomes 80.
  for (Vertex& v : item.vertices) v.pos.y = canvas_height_ - v.pos.y;
  item.indices.assign(indices.begin(), indices.end());
  ++used_;
}

// One buffer serves all graphics; clear it before use.
std::vector<Vertex>& Graphic::scratch_vertices() {
  static std::vector<Vertex> v;
  return v;
}

std::vector<int>& Graphic::scratch_indices() {
  static std::vector<int> i;
  return i;
}

}  // namespace eng
