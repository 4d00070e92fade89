/*
 * Draws a string as one world-space quad: the renderer supplies the text's texture, whose pixel
 * size, scaled by pixels_per_unit and shifted by the pivot, gives the corners that the transform
 * then places.
 */
#include "engine/render/text_renderer.hpp"

#include <algorithm>

#include "engine/render/renderer.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/transform.hpp"

namespace eng {

ENG_REGISTER_COMPONENT(TextRenderer);

void TextRenderer::visit_fields(FieldVisitor& v) {
  v.field("text", text);
  v.field("font", font);
  v.field("font_size", font_size);
  v.field("pixels_per_unit", pixels_per_unit);
  v.field("color", color);
  v.field("pivot", pivot);
  v.field("align", align);
  v.field("sorting_layer", sorting_layer);
  v.field("order", order);
}

void TextRenderer::draw(Renderer& r) {
  // The scale divides below, so zero must not get past this line.
  if (text.empty() || pixels_per_unit <= 0) return;
  // The style leaves wrap_width at 0, so lines break only at '\n'. The image is needed before the
  // view test because its size sets the corners.
  TextImage img = r.text({font, font_size, align}, text);
  if (img.texture == 0) return;
  float w = img.width / pixels_per_unit, h = img.height / pixels_per_unit;
  // A 300 pixel wide text at 100 per unit is 3 units wide; pivot 0.5 makes it span -1.5 to 1.5.
  float x0 = -pivot.x * w, y0 = -pivot.y * h;
  const Affine& m = transform().world();
  const Vec2 local[4] = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
  Vec2 c[4];
  for (int i = 0; i < 4; ++i) c[i] = m.apply(Vec3(local[i])).xy();
  float bx0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
        bx1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float by0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
        by1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  if (!r.in_view({bx0, by0, bx1 - bx0, by1 - by0})) return;
  r.submit_quad({DrawPass::World, sorting_layer, order, transform().position().z}, img.texture, c,
                color);
}

}  // namespace eng
