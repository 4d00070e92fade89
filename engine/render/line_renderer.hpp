#pragma once
// A polyline of a given width and colour (beams, outlines). Joints are
// mitred, with the mitre cut short on sharp turns.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/draw_item.hpp"
#include "engine/render/drawable.hpp"

namespace eng {

class LineRenderer final : public Drawable {
  ENG_COMPONENT(LineRenderer)
 public:
  void visit_fields(FieldVisitor& v) override;
  void draw(Renderer& r) override;

  void set_positions(std::vector<Vec3> p) { points = std::move(p); }
  void set_position(size_t i, Vec3 p) {
    if (i >= points.size()) points.resize(i + 1);
    points[i] = p;
  }
  size_t position_count() const { return points.size(); }

  std::vector<Vec3> points;  // the polyline
  float width = 0.1f;        // world units, across the line
  Color color{1, 1, 1, 1};
  bool world_space = true;  // points are world positions; else local to the transform
  bool loop = false;        // joins the last point back to the first
  int sorting_layer = 0;
  int order = 0;

 private:
  std::vector<Vertex> verts_;  // reused between frames
  std::vector<int> idx_;
};

}  // namespace eng
