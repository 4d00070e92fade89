#pragma once
// Our own pixel filling for SDL's software renderer: textured triangles,
// scaled and mirrored rectangle copies and colour fills, drawn straight into
// a 32-bit target (alpha, red, green, blue from the top byte down).
//
// SDL's generic triangle fill costs tens of microseconds for a small sprite,
// and its scaled copies go through a temporary surface when they reach past
// the target. Here a triangle is a run of spans (fixed-point edges with a
// top-left fill rule, so triangles that share an edge share it in pixels: no
// cracks, no overlaps), a copy is a nearest-texel stretch clipped to the
// target (the texel picked for a pixel does not depend on what is clipped),
// and both sample the nearest texel and blend as SDL's "blend" mode does
// (straight alpha; colour and alpha modulated by the vertex colour).
#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/draw_item.hpp"

namespace eng {

// Texels of a texture: 32-bit ARGB, rows `pitch` pixels apart.
struct Texels {
  const uint32_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
};

class SoftRaster {
 public:
  // The surface drawn on (rows `pitch` pixels apart), the rectangle drawing
  // stays inside, and where coordinate (0, 0) of what is drawn lies on it.
  void set_target(uint32_t* pixels, int width, int height, int pitch);
  void set_view(const SDL_Rect& clip, int origin_x, int origin_y);

  // A rectangle in one colour: blended unless fully opaque.
  void fill_rect(const SDL_Rect& dst, SDL_Color color);
  // The source rectangle of `tex` stretched onto dst (mirrored on request),
  // modulated by `mod`; `blend` false stores the modulated texels as they are.
  void copy(const Texels& tex, const SDL_Rect& src, const SDL_Rect& dst, bool flip_x, bool flip_y,
            SDL_Color mod, bool blend);
  // Indexed triangles; texture coordinates are 0..1 across `tex`.
  void triangles(const Texels& tex, const SDL_Vertex* vertices, const int* indices,
                 int index_count);
  // A closed outline of `count` vertices filled in the colour and texel of its
  // first (non-zero winding). It covers the very pixels that any set of
  // triangles tiling the outline would, each once, at a fraction of their
  // set-up: the edges inside a shape are never looked at.
  void polygon(const Texels& tex, const SDL_Vertex* vertices, int count);
  // The same from the engine's vertices, placed on the target by `map`, in
  // one colour and texture coordinate.
  struct PointMap {
    float ox, oy, cx, cy, sx, sy;  // x' = ox + (x - cx) sx, y' = oy + (y - cy) sy
  };
  void polygon(const Texels& tex, SDL_Color color, SDL_FPoint uv, const Vertex* vertices, int count,
               const PointMap& map);

 private:
  // Vertex i of the outline, snapped to sixteenths of a pixel on the target: snapped(i).
  template <class Snapped>
  void fill_outline(const Texels& tex, SDL_Color color, SDL_FPoint uv, int count, Snapped&& snapped);
  void triangle(const Texels& tex, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);

  uint32_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0, pitch_ = 0;
  int clip_x0_ = 0, clip_y0_ = 0, clip_x1_ = 0, clip_y1_ = 0;  // absolute, end exclusive
  int origin_x_ = 0, origin_y_ = 0;
  std::vector<int> columns_;  // source column of each destination column of a copy
  // A polygon edge that crosses the centres of rows top..bottom: from (x0, y0)
  // down by (dx, dy) (sixteenths of a pixel), going down (+1) or up (-1) the
  // outline.
  struct PolyEdge {
    int top, bottom, dir;
    int64_t x0, y0, dx, dy;
  };
  std::vector<PolyEdge> edges_;  // a polygon's edges, kept between calls
  std::vector<int> rows_;
  std::vector<std::pair<int, int>> crossings_;
  std::vector<int64_t> sides_;  // a simple outline's two crossings of each row
};

}  // namespace eng
