#pragma once
// Something a UI element draws: an image or a text. Each builds draw items
// for the UI pass from the rect the layout gave its object.
#include <cstddef>
#include <vector>

#include "engine/render/color_animatable.hpp"
#include "engine/render/draw_item.hpp"
#include "engine/ui/ui_element.hpp"

namespace eng {

class UiBackend;

// Where graphics put their draw items during one build.
class UiDrawContext {
 public:
  UiDrawContext(std::vector<DrawItem>& items, UiBackend* backend, float canvas_height, float scale)
      : items_(items), backend_(backend), canvas_height_(canvas_height), scale_(scale) {}

  UiBackend* backend() const { return backend_; }
  float scale() const { return scale_; }  // window pixels per canvas unit
  int sorting_layer = 0;                  // the canvas's sort order

  // Appends an item built from canvas-space triangles (y up), flipped into
  // draw space (origin top left, y down). Storage is reused between frames.
  void add(TextureId texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices);
  size_t count() const { return used_; }
  void finish() { items_.resize(used_); }

 private:
  std::vector<DrawItem>& items_;
  UiBackend* backend_;
  float canvas_height_;
  float scale_;
  size_t used_ = 0;
};

struct UiNode;

class Graphic : public UiElement, public ColorAnimatable {
 public:
  Color color;
  // Takes pointers: the topmost one under a pointer decides who gets it.
  bool raycast_target = true;
  // Press and disabled feedback of a button or toggle using this graphic;
  // multiplies color. Not saved.
  Color state_tint;

  // Builds this graphic's items; alpha is the product of the alpha groups above.
  virtual void build(UiDrawContext& ctx, const UiNode& node) = 0;

  // Clips and tweens drive color; the press tint stays the widget's.
  Color animated_color() const override { return color; }
  void set_animated_color(const Color& c) override { color = c; }

 protected:
  explicit Graphic(bool raycast) : UiElement(kGraphic), raycast_target(raycast) {}
  void visit_graphic_fields(FieldVisitor& v) {
    v.field("color", color);
    v.field("raycast_target", raycast_target);
  }
  Color draw_color(float alpha) const {
    Color c = color * state_tint;
    c.a *= alpha;
    return c;
  }
  // Scratch buffers reused by every build of this frame.
  static std::vector<Vertex>& scratch_vertices();
  static std::vector<int>& scratch_indices();
};

}  // namespace eng
