#pragma once
// A textured (or plain coloured) rectangle at its transform. Rotation, scale
// and mirroring come from the transform (a negative x scale mirrors it, as it
// mirrors a whole fighter); depth is the world z, larger is farther back.
//
// A flip-book effect lists its images in `frames`; `frame` picks the one
// shown (a frame animator keys it through the "frame" property), and
// `texture` is then unused.
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/color_animatable.hpp"
#include "engine/render/draw_item.hpp"
#include "engine/render/drawable.hpp"

namespace eng {

class SpriteRenderer final : public Drawable, public ColorAnimatable {
  ENG_COMPONENT(SpriteRenderer)
 public:
  void visit_fields(FieldVisitor& v) override;
  void draw(Renderer& r) override;

  // Clips and tweens drive the tint (not the material colour).
  Color animated_color() const override { return color; }
  void set_animated_color(const Color& c) override { color = c; }

  // The image drawn now: the current frame of a flip-book, else the texture.
  const std::string& shown_texture() const;

  // The four corners in world space (bottom-left, bottom-right, top-right,
  // top-left of the unmirrored image); the size from the texture if needed.
  void world_corners(Vec2 out[4]) const;
  Vec2 effective_size() const;

  std::string texture;               // asset path; empty draws a plain rectangle of the colour
  std::vector<std::string> frames;   // flip-book images (asset paths); empty: use texture
  int frame = 0;                     // index into frames, clamped to the list
  Color color{1, 1, 1, 1};           // tint (and the colour of a plain rectangle)
  Color material_color{1, 1, 1, 1};  // a second tint, for effects that fade a material
  // World units; (0, 0) takes the texture's pixel size / pixels_per_unit.
  Vec2 size{1, 1};
  float pixels_per_unit = 100;
  Vec2 pivot{0.5f, 0.5f};  // 0..1 over the rectangle: the point at the transform
  bool flip_x = false;     // mirrors the image only, not the object
  bool flip_y = false;
  int sorting_layer = 0;
  int order = 0;  // order in layer

 private:
  // The texture id stays valid while its atlas page lives; checked each draw.
  TextureId texture_id_ = 0;
  std::string loaded_path_;
  Vec2 texture_pixels_{0, 0};
};

}  // namespace eng
