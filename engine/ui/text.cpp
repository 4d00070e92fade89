/*
 * Draws a label as one textured quad, with eight shifted copies beneath it for an outline. build()
 * gets a texture rasterised at window pixel size from the backend, converts its size back to
 * canvas units, aligns it in the node's rect and submits all quads in one call.
 */
#include "engine/ui/text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_backend.hpp"
#include "engine/ui/ui_layout.hpp"

namespace eng {

void Text::visit_fields(FieldVisitor& v) {
  visit_graphic_fields(v);
  v.field("text", text);
  v.field("font", font);
  v.field("font_size", font_size);
  v.field("alignment", alignment);
  v.field("wrap", wrap);
  v.field("outline", outline);
  v.field("outline_width", outline_width);
}

void Text::build(UiDrawContext& ctx, const UiNode& node) {
  if (text.empty() || !ctx.backend()) return;
  Color c = draw_color(node.alpha);
  if (c.a <= 0) return;
  // Window pixels per unit of this text, its own scale included.
  float px_per_unit = ctx.scale() * std::fabs(node.xform.scale.y);
  if (px_per_unit <= 0) return;
  // A font_size of 32 at 1.5 pixels per unit asks for 48.
  int px = std::max(1, static_cast<int>(std::lround(font_size * px_per_unit)));
  // node.rect already includes the text's own scale, so only the canvas scale is applied here.
  int wrap_px = wrap ? std::max(1, static_cast<int>(std::lround(node.rect.w * ctx.scale()))) : 0;
  int a = static_cast<int>(alignment);
  // LowerCenter is 7, giving column 1 and row 2.
  int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  Vec2 size_px;
  TextureId tex = ctx.backend()->text_texture(font, px, text, wrap_px,
                                              static_cast<UiLineAlign>(column), size_px);
  if (!tex || size_px.x <= 0 || size_px.y <= 0) return;
  Vec2 size = size_px / ctx.scale();
  const Rect& r = node.rect;
  float x = r.x + (r.w - size.x) * 0.5f * column;
  // y runs up, so the upper row gets all the spare height and the lower row none.
  float y = r.y + (r.h - size.y) * 0.5f * (2 - row);
  auto& verts = scratch_vertices();
  auto& idx = scratch_indices();
  verts.clear();
  idx.clear();
  auto quad = [&](Vec2 at, Color col) {
    int base = static_cast<int>(verts.size());
    // The bottom corners take v = 1 because texture rows run downwards.
    verts.push_back({{at.x, at.y}, col, {0, 1}});
    verts.push_back({{at.x + size.x, at.y}, col, {1, 1}});
    verts.push_back({{at.x + size.x, at.y + size.y}, col, {1, 0}});
    verts.push_back({{at.x, at.y + size.y}, col, {0, 0}});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  // The rim: the glyphs in the outline colour, shifted all round, under the text.
  if (outline.a > 0 && outline_width > 0) {
    // Multiplied by the text's alpha so the rim fades with it.
    Color rim{outline.r, outline.g, outline.b, outline.a * c.a};
    // 0.7071 is 1/sqrt(2), which makes diagonal shifts as long as straight ones.
    float d = outline_width, e = outline_width * 0.7071f;
    const Vec2 shifts[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}};
    for (Vec2 s : shifts) quad({x + s.x, y + s.y}, rim);
  }
  quad({x, y}, c);
  ctx.add(tex, verts, idx);
}

}  // namespace eng
