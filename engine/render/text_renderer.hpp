#pragma once
// Text placed in the world (signs, the score board), drawn like a sprite:
// the string's texture at the transform, pixels_per_unit texture pixels to
// a world unit, sorted by sorting layer, order and world z.
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/color_animatable.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/text.hpp"

namespace eng {

class TextRenderer final : public Drawable, public ColorAnimatable {
  ENG_COMPONENT(TextRenderer)
 public:
  void visit_fields(FieldVisitor& v) override;
  void draw(Renderer& r) override;

  Color animated_color() const override { return color; }
  void set_animated_color(const Color& c) override { color = c; }

  std::string text;             // UTF-8; "\n" breaks lines
  std::string font;             // font file; empty = the default (CJK) font
  int font_size = 48;           // pixels the glyphs are rendered at
  float pixels_per_unit = 100;  // texture pixels per world unit: sets the size in the world
  Color color{1, 1, 1, 1};
  Vec2 pivot{0.5f, 0.5f};               // 0..1 over the text's box: the point at the transform
  TextAlign align = TextAlign::Center;  // of the lines against each other
  int sorting_layer = 0;
  int order = 0;
};

}  // namespace eng
