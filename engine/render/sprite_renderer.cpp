/*
 * Turns a sprite's fields into one textured or plain quad for each draw() that passes the view
 * test. draw() picks the image path, learns its pixel size, places the rectangle with
 * world_corners() and, when the size was known from the header, loads pixels only after that test.
 * effective_size() may rely on texture_pixels_, which draw() fills, so a sprite sized by its
 * texture has no extent before its first draw.
 */
#include "engine/render/sprite_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/transform.hpp"

namespace eng {

ENG_REGISTER_COMPONENT(SpriteRenderer);

// The texture id, loaded path and pixel size are left out: draw() derives them, and notices a
// changed path by comparing it with loaded_path_.
void SpriteRenderer::visit_fields(FieldVisitor& v) {
  v.field("texture", texture);
  v.field("frames", frames);
  v.field("frame", frame);
  v.field("color", color);
  v.field("material_color", material_color);
  v.field("size", size);
  v.field("pixels_per_unit", pixels_per_unit);
  v.field("pivot", pivot);
  v.field("flip_x", flip_x);
  v.field("flip_y", flip_y);
  v.field("sorting_layer", sorting_layer);
  v.field("order", order);
}

const std::string& SpriteRenderer::shown_texture() const {
  if (frames.empty()) return texture;
  // Out-of-range frames stick to the ends: with 3 images, frame 7 shows index 2 and frame -1 shows
  // index 0.
  return frames[static_cast<size_t>(std::clamp(frame, 0, static_cast<int>(frames.size()) - 1))];
}

Vec2 SpriteRenderer::effective_size() const {
  // Both sides must be positive: (3, 0) falls through to the texture, where 200 x 100 pixels at
  // 100 per unit give 2 x 1.
  if (size.x > 0 && size.y > 0) return size;
  if (texture_pixels_.x > 0 && pixels_per_unit > 0) return texture_pixels_ / pixels_per_unit;
  return {0, 0};
}

void SpriteRenderer::world_corners(Vec2 out[4]) const {
  Vec2 s = effective_size();
  // Puts the pivot at the local origin: size 2 x 1 with pivot (0.5, 0) spans x -1..1 and y 0..1.
  float x0 = -pivot.x * s.x, y0 = -pivot.y * s.y;
  float x1 = x0 + s.x, y1 = y0 + s.y;
  const Affine& m = transform().world();
  const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  for (int i = 0; i < 4; ++i) out[i] = m.apply(Vec3(local[i])).xy();
}

void SpriteRenderer::draw(Renderer& r) {
  Color tint = color * material_color;
  TextureId tex = 0;
  const std::string& path = shown_texture();
  // A new image's size comes from its file's header, so a sprite out of view
  // costs no decoding; its pixels load in the first frame that draws it.
  if (!path.empty() && loaded_path_ != path) {
    loaded_path_ = path;
    texture_id_ = 0;
    int w = 0, h = 0;
    if (!r.textures().image_size(path, w, h)) {
      texture_id_ = r.texture(path);  // no size without the pixels (or none at all)
      w = r.textures().width(texture_id_);
      h = r.textures().height(texture_id_);
    }
    texture_pixels_ = {static_cast<float>(w), static_cast<float>(h)};
  }
  Vec2 c[4];
  world_corners(c);
  float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
        x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
        y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  // A size of zero collapses the corners to one point, so it ends here too.
  if (x1 <= x0 || y1 <= y0 || !r.in_view({x0, y0, x1 - x0, y1 - y0})) return;
  if (!path.empty()) {
    if (!r.textures().valid(texture_id_)) {
      texture_id_ = r.texture(path);
      Vec2 px{static_cast<float>(r.textures().width(texture_id_)),
              static_cast<float>(r.textures().height(texture_id_))};
      // The loaded size can differ from the one assumed above, and corners derived from it must
      // then be placed again.
      if (texture_id_ != 0 && px != texture_pixels_) {
        texture_pixels_ = px;
        world_corners(c);
      }
    }
    tex = texture_id_;
    // A texture that cannot be loaded shows as magenta (the error is in the log).
    if (tex == 0) tint = Color{1, 0, 1, tint.a};
  }
  float u0 = flip_x ? 1.0f : 0.0f, u1 = 1.0f - u0;
  float v_top = flip_y ? 1.0f : 0.0f, v_bottom = 1.0f - v_top;  // texture rows run top-down
  const Vec2 uv[4] = {{u0, v_bottom}, {u1, v_bottom}, {u1, v_top}, {u0, v_top}};
  r.submit_quad({DrawPass::World, sorting_layer, order, transform().position().z}, tex, c, tint,
                uv);
}

}  // namespace eng
