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
}

void Text::build(UiDrawContext& ctx, const UiNode& node) {
  if (text.empty() || !ctx.backend()) return;
  Color c = draw_color(node.alpha);
  if (c.a <= 0) return;
  // Window pixels per unit of this text, its own scale included.
  float px_per_unit = ctx.scale() * std::fabs(node.xform.scale.y);
  if (px_per_unit <= 0) return;
  int px = std::max(1, static_cast<int>(std::lround(font_size * px_per_unit)));
  int wrap_px = wrap ? std::max(1, static_cast<int>(std::lround(node.rect.w * ctx.scale()))) : 0;
  int a = static_cast<int>(alignment);
  int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  Vec2 size_px;
  TextureId tex = ctx.backend()->text_texture(font, px, text, wrap_px,
                                              static_cast<UiLineAlign>(column), size_px);
  if (!tex || size_px.x <= 0 || size_px.y <= 0) return;
  Vec2 size = size_px / ctx.scale();
  const Rect& r = node.rect;
  float x = r.x + (r.w - size.x) * 0.5f * column;
  float y = r.y + (r.h - size.y) * 0.5f * (2 - row);
  auto& verts = scratch_vertices();
  auto& idx = scratch_indices();
  verts.clear();
  idx.clear();
  verts.push_back({{x, y}, c, {0, 1}});
  verts.push_back({{x + size.x, y}, c, {1, 1}});
  verts.push_back({{x + size.x, y + size.y}, c, {1, 0}});
  verts.push_back({{x, y + size.y}, c, {0, 0}});
  idx.insert(idx.end(), {0, 1, 2, 0, 2, 3});
  ctx.add(tex, verts, idx);
}

}  // namespace eng
