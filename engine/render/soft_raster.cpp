#include "engine/render/soft_raster.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {
namespace {

// a * b / 255, rounded, for bytes.
inline uint32_t mul8(uint32_t a, uint32_t b) {
  uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

struct Mod {
  uint32_t r, g, b, a;
  bool none() const { return (r & g & b & a) == 255; }
};

// The texel after modulation, alpha in the top byte.
inline uint32_t modulate(uint32_t s, const Mod& m) {
  uint32_t a = mul8(s >> 24, m.a), r = mul8((s >> 16) & 0xFF, m.r), g = mul8((s >> 8) & 0xFF, m.g),
           b = mul8(s & 0xFF, m.b);
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// Straight-alpha "over": rgb = s * a + d * (1 - a), alpha = a + d.a * (1 - a).
inline void blend_onto(uint32_t& d, uint32_t s) {
  uint32_t a = s >> 24;
  if (a == 0) return;
  if (a == 255) {
    d = s;
    return;
  }
  uint32_t ia = 255 - a;
  // Red and blue together, green and alpha apart (each product fits its 16 bits).
  uint32_t rb = (s & 0xFF00FF) * a + (d & 0xFF00FF) * ia + 0x800080;
  rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
  uint32_t g = ((s >> 8) & 0xFF) * a + ((d >> 8) & 0xFF) * ia + 128;
  g = ((g + (g >> 8)) >> 8) & 0xFF;
  uint32_t da = a + mul8(d >> 24, ia);
  d = (da << 24) | rb | (g << 8);
}

#if defined(__SSE2__)
// blend_onto for four pixels at once, each channel in a 16-bit lane: the same
// integer steps, so the same bytes. The alpha lane blends 255 by a, which
// comes out as a + d.a (1 - a) rounded, as blend_onto's alpha does.
inline __m128i blend4(__m128i d, __m128i s) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i k255 = _mm_set1_epi16(255), k128 = _mm_set1_epi16(128);
  const __m128i alpha_lanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  auto two = [&](__m128i s16, __m128i d16) {  // two pixels: blue, green, red, alpha each
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
    const __m128i ia = _mm_sub_epi16(k255, a);
    const __m128i t = _mm_add_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_or_si128(s16, alpha_lanes), a), _mm_mullo_epi16(d16, ia)), k128);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
  return _mm_packus_epi16(two(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                          two(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
}

// 0xFFFF when all four pixels' alphas equal `alpha`.
inline int alphas_equal(__m128i s, int alpha) {
  return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_set1_epi32(alpha)));
}
#endif

// blend_onto for each texel srow[col[i]] onto d[i]. Four at a time where
// SSE2 is there: four clear texels leave the pixels, four opaque ones are
// stored, any other four are blended together.
void blend_texels(uint32_t* d, const uint32_t* srow, const int* col, int n) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_set_epi32(static_cast<int>(srow[col[i + 3]]), static_cast<int>(srow[col[i + 2]]),
                                    static_cast<int>(srow[col[i + 1]]), static_cast<int>(srow[col[i]]));
    if (alphas_equal(s, 0) == 0xFFFF) continue;
    __m128i* at = reinterpret_cast<__m128i*>(d + i);
    if (alphas_equal(s, 255) == 0xFFFF)
      _mm_storeu_si128(at, s);
    else
      _mm_storeu_si128(at, blend4(_mm_loadu_si128(at), s));
  }
#endif
  for (; i < n; ++i) blend_onto(d[i], srow[col[i]]);
}

// blend_onto for a run of pixels under one colour: its share worked out once.
void blend_run(uint32_t* d, int n, uint32_t s) {
#if defined(__SSE2__)
  const __m128i s4 = _mm_set1_epi32(static_cast<int>(s));
  for (; n >= 4; n -= 4, d += 4) {
    __m128i* at = reinterpret_cast<__m128i*>(d);
    _mm_storeu_si128(at, blend4(_mm_loadu_si128(at), s4));
  }
#endif
  const uint32_t a = s >> 24, ia = 255 - a;
  const uint32_t s_rb = (s & 0xFF00FF) * a + 0x800080, s_g = ((s >> 8) & 0xFF) * a + 128;
  for (int i = 0; i < n; ++i) {
    const uint32_t p = d[i];
    uint32_t rb = s_rb + (p & 0xFF00FF) * ia;
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    uint32_t g = s_g + ((p >> 8) & 0xFF) * ia;
    g = ((g + (g >> 8)) >> 8) & 0xFF;
    d[i] = ((a + mul8(p >> 24, ia)) << 24) | rb | (g << 8);
  }
}

int64_t floor_div(int64_t a, int64_t b) {  // b > 0
  int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}
int64_t ceil_div(int64_t a, int64_t b) { return -floor_div(-a, b); }  // b > 0

// std::floor and std::ceil without a library call.
inline int64_t floor_of(double x) {
  int64_t i = static_cast<int64_t>(x);
  return i - (static_cast<double>(i) > x);
}
inline int64_t ceil_of(double x) {
  int64_t i = static_cast<int64_t>(x);
  return i + (static_cast<double>(i) < x);
}

// A position in sixteenths of a pixel, rounded to nearest: every edge test is exact on these.
constexpr int kSub = 16;
inline int64_t to_fixed(float f) {
  f *= kSub;
  // Half away from zero; copysign is a bit operation where a test of the sign
  // would be a branch (and -0 rounds to 0 either way).
  return static_cast<int64_t>(f + std::copysign(0.5f, f));
}

}  // namespace

void SoftRaster::set_target(uint32_t* pixels, int width, int height, int pitch) {
  pixels_ = pixels;
  width_ = width;
  height_ = height;
  pitch_ = pitch;
  set_view({0, 0, width, height}, 0, 0);
}

void SoftRaster::set_view(const SDL_Rect& clip, int origin_x, int origin_y) {
  clip_x0_ = std::clamp(clip.x, 0, width_);
  clip_y0_ = std::clamp(clip.y, 0, height_);
  clip_x1_ = std::clamp(clip.x + clip.w, clip_x0_, width_);
  clip_y1_ = std::clamp(clip.y + clip.h, clip_y0_, height_);
  origin_x_ = origin_x;
  origin_y_ = origin_y;
}

void SoftRaster::fill_rect(const SDL_Rect& dst, SDL_Color c) {
  int x0 = std::max(dst.x + origin_x_, clip_x0_), x1 = std::min(dst.x + dst.w + origin_x_, clip_x1_);
  int y0 = std::max(dst.y + origin_y_, clip_y0_), y1 = std::min(dst.y + dst.h + origin_y_, clip_y1_);
  if (x1 <= x0 || y1 <= y0 || !pixels_) return;
  const uint32_t s = (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
  for (int y = y0; y < y1; ++y) {
    uint32_t* row = pixels_ + static_cast<size_t>(y) * pitch_;
    if (c.a == 255)
      std::fill(row + x0, row + x1, s);
    else
      blend_run(row + x0, x1 - x0, s);
  }
}

void SoftRaster::copy(const Texels& tex, const SDL_Rect& src, const SDL_Rect& dst, bool flip_x,
                      bool flip_y, SDL_Color color, bool blend) {
  if (!pixels_ || !tex.pixels || src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
  const int ax = dst.x + origin_x_, ay = dst.y + origin_y_;  // the copy's corner on the target
  const int x0 = std::max(ax, clip_x0_), x1 = std::min(ax + dst.w, clip_x1_);
  const int y0 = std::max(ay, clip_y0_), y1 = std::min(ay + dst.h, clip_y1_);
  if (x1 <= x0 || y1 <= y0) return;
  // The texel of a pixel is the one under its centre, counted over the whole
  // destination, so a clipped copy shows the same texels where it shows any.
  auto texel_at = [](int i, int n_dst, int n_src, int first, bool flip) {
    int k = static_cast<int>((2 * static_cast<int64_t>(i) + 1) * n_src / (2 * static_cast<int64_t>(n_dst)));
    k = std::min(k, n_src - 1);
    return first + (flip ? n_src - 1 - k : k);
  };
  const int n = x1 - x0;
  columns_.resize(n);
  bool straight = !flip_x && src.w == dst.w;
  for (int i = 0; i < n; ++i) columns_[i] = texel_at(x0 - ax + i, dst.w, src.w, src.x, flip_x);
  const Mod m{color.r, color.g, color.b, color.a};
  const bool plain = m.none();
  const uint32_t* stored = nullptr;  // the row stored from texel row stored_ty
  int stored_ty = -1;
  for (int y = y0; y < y1; ++y) {
    int ty = texel_at(y - ay, dst.h, src.h, src.y, flip_y);
    if (ty < 0 || ty >= tex.height) continue;
    const uint32_t* srow = tex.pixels + static_cast<size_t>(ty) * tex.pitch;
    uint32_t* row = pixels_ + static_cast<size_t>(y) * pitch_ + x0;
    const int* col = columns_.data();
    if (!blend && plain) {
      if (straight) {
        std::memcpy(row, srow + col[0], n * sizeof(uint32_t));
      } else if (ty == stored_ty) {
        std::memcpy(row, stored, n * sizeof(uint32_t));  // stretched rows repeat the one above
      } else {
        for (int i = 0; i < n; ++i) row[i] = srow[col[i]];
        stored = row, stored_ty = ty;
      }
    } else if (!blend) {
      for (int i = 0; i < n; ++i) row[i] = modulate(srow[col[i]], m);
    } else if (plain) {
      blend_texels(row, srow, col, n);
    } else {
      for (int i = 0; i < n; ++i) blend_onto(row[i], modulate(srow[col[i]], m));
    }
  }
}

void SoftRaster::triangles(const Texels& tex, const SDL_Vertex* v, const int* idx, int count) {
  if (!pixels_ || !tex.pixels) return;
  for (int i = 0; i + 2 < count; i += 3) triangle(tex, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]);
}

// A triangle's set-up fills only what its kind of fill reads, which GCC cannot
// follow through the flags.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
void SoftRaster::triangle(const Texels& tex, const SDL_Vertex& va, const SDL_Vertex& vb,
                          const SDL_Vertex& vc) {
  // Positions in sixteenths of a pixel on the target; edge tests are exact integers.
  const SDL_Vertex* p[3] = {&va, &vb, &vc};
  int64_t X[3], Y[3];
  for (int k = 0; k < 3; ++k) {
    X[k] = to_fixed(p[k]->position.x + origin_x_);
    Y[k] = to_fixed(p[k]->position.y + origin_y_);
  }
  int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
  if (area == 0) return;
  if (area < 0) {
    std::swap(p[1], p[2]);
    std::swap(X[1], X[2]);
    std::swap(Y[1], Y[2]);
  }
  int64_t ymin = std::min({Y[0], Y[1], Y[2]}), ymax = std::max({Y[0], Y[1], Y[2]});
  int64_t xmin = std::min({X[0], X[1], X[2]}), xmax = std::max({X[0], X[1], X[2]});
  // Rows and columns whose pixel centres (k * 16 + 8) can lie inside.
  int row0 = static_cast<int>(std::max<int64_t>(ceil_div(ymin - kSub / 2, kSub), clip_y0_));
  int row1 = static_cast<int>(std::min<int64_t>(floor_div(ymax - kSub / 2, kSub), clip_y1_ - 1));
  int colmin = static_cast<int>(std::max<int64_t>(ceil_div(xmin - kSub / 2, kSub), clip_x0_));
  int colmax = static_cast<int>(std::min<int64_t>(floor_div(xmax - kSub / 2, kSub), clip_x1_ - 1));
  if (row1 < row0 || colmax < colmin) return;

  // Edge i runs from vertex i to vertex i+1; inside is where every edge
  // function is positive, or zero on a top or left edge. Along a row the
  // function is a * col + k (k grows by step from row to row).
  struct Edge {
    int64_t a, k, step;
    double inv_a;
  } e[3];
  const int64_t py0 = int64_t(row0) * kSub + kSub / 2;
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3;
    int64_t dx = X[j] - X[i], dy = Y[j] - Y[i];
    bool top_left = dy < 0 || (dy == 0 && dx > 0);
    e[i].a = -dy * kSub;
    e[i].k = dx * (py0 - Y[i]) - dy * (kSub / 2 - X[i]) + (top_left ? 0 : -1);
    e[i].step = dx * kSub;
  }

  // Attributes as planes over the target's pixels, f(x, y) = f0 + fx (x - x0)
  // + fy (y - y0); worked out once a pixel is found inside (most of a small
  // figure's triangles cover none).
  struct Plane {
    float f0, fx, fy;
  };
  struct Setup {
    Plane pu, pv, pc[4];
    bool one_texel, flat, plain, alpha_only;
    Mod flat_mod;
    uint32_t solid;
    float x0, y0;
  };
  const int tmax_x = tex.width - 1, tmax_y = tex.height - 1;
  auto texel = [&](float u, float v) {
    // Truncation then clamping picks the same texel as flooring would.
    int tx = std::clamp(static_cast<int>(u), 0, tmax_x);
    int ty = std::clamp(static_cast<int>(v), 0, tmax_y);
    return tex.pixels[static_cast<size_t>(ty) * tex.pitch + tx];
  };
  auto setup = [&](Setup* o) {
    const SDL_FPoint &t0 = p[0]->tex_coord, &t1 = p[1]->tex_coord, &t2 = p[2]->tex_coord;
    const SDL_Color &c0 = p[0]->color, &c1 = p[1]->color, &c2 = p[2]->color;
    const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
    // One texel for the whole triangle (a colour shape on a page's white block).
    o->one_texel = t0.x == t1.x && t0.x == t2.x && t0.y == t1.y && t0.y == t2.y;
    o->flat = c0.r == c1.r && c0.r == c2.r && c0.g == c1.g && c0.g == c2.g && c0.b == c1.b &&
              c0.b == c2.b && c0.a == c1.a && c0.a == c2.a;
    o->flat_mod = {c0.r, c0.g, c0.b, c0.a};
    o->plain = o->flat && o->flat_mod.none();
    // One texel and one colour whose alpha alone varies (a shadow's rim).
    o->alpha_only = o->one_texel && !o->flat && c0.r == c1.r && c0.r == c2.r && c0.g == c1.g &&
                    c0.g == c2.g && c0.b == c1.b && c0.b == c2.b;
    if (o->one_texel && o->flat) {
      // One colour over the whole triangle: no planes needed.
      o->solid = modulate(texel(t0.x * tw, t0.y * th), o->flat_mod);
      return;
    }
    const float x0 = X[0] / float(kSub), y0 = Y[0] / float(kSub);
    const float x1 = X[1] / float(kSub) - x0, y1 = Y[1] / float(kSub) - y0;
    const float x2 = X[2] / float(kSub) - x0, y2 = Y[2] / float(kSub) - y0;
    const float inv = 1.0f / (x1 * y2 - x2 * y1);
    auto plane = [&](float f0, float f1, float f2) {
      float d1 = f1 - f0, d2 = f2 - f0;
      return Plane{f0, (d1 * y2 - d2 * y1) * inv, (d2 * x1 - d1 * x2) * inv};
    };
    o->x0 = x0;
    o->y0 = y0;
    if (o->alpha_only) {
      // The texel with the colour's (fixed) red, green and blue; its alpha
      // is modulated per pixel, the one plane needed.
      const uint32_t t = texel(t0.x * tw, t0.y * th);
      o->solid = (t & 0xFF000000u) | (modulate(t, Mod{c0.r, c0.g, c0.b, 255}) & 0xFFFFFFu);
      o->pc[3] = plane(c0.a, c1.a, c2.a);
      return;
    }
    o->pu = plane(t0.x * tw, t1.x * tw, t2.x * tw);
    o->pv = plane(t0.y * th, t1.y * th, t2.y * th);
    if (!o->flat) {
      o->pc[0] = plane(c0.r, c1.r, c2.r);
      o->pc[1] = plane(c0.g, c1.g, c2.g);
      o->pc[2] = plane(c0.b, c1.b, c2.b);
      o->pc[3] = plane(c0.a, c1.a, c2.a);
    }
    o->solid = 0;
  };

  // A narrow triangle's spans are found by testing its pixels, a wide one's
  // by solving each edge for its crossing.
  const bool narrow = colmax - colmin < 12;
  if (!narrow)
    for (Edge& ed : e) ed.inv_a = ed.a != 0 ? 1.0 / static_cast<double>(ed.a) : 0.0;
  bool ready = false;
  Setup st;  // each path sets what it reads
  for (int row = row0; row <= row1; ++row) {
    int64_t lo = colmin, hi = colmax;
    if (narrow) {
      lo = colmax + 1;
      hi = colmin - 1;
      int64_t w0 = e[0].a * colmin + e[0].k, w1 = e[1].a * colmin + e[1].k,
              w2 = e[2].a * colmin + e[2].k;
      for (int64_t col = colmin; col <= colmax; ++col) {
        if ((w0 | w1 | w2) >= 0) {
          if (lo > col) lo = col;
          hi = col;
        } else if (hi >= lo) {
          break;  // past the span: a triangle's row is one run
        }
        w0 += e[0].a, w1 += e[1].a, w2 += e[2].a;
      }
      for (Edge& ed : e) ed.k += ed.step;
    } else for (Edge& ed : e) {
      const int64_t a = ed.a, k = ed.k;
      ed.k += ed.step;
      // The crossing by floating point, then made exact: a * col + k >= 0.
      if (a > 0) {
        int64_t c = ceil_of(static_cast<double>(-k) * ed.inv_a);
        while (a * c + k < 0) ++c;
        while (a * (c - 1) + k >= 0) --c;
        lo = std::max(lo, c);
      } else if (a < 0) {
        int64_t c = floor_of(static_cast<double>(-k) * ed.inv_a);
        while (a * c + k < 0) --c;
        while (a * (c + 1) + k >= 0) ++c;
        hi = std::min(hi, c);
      } else if (k < 0) {
        hi = lo - 1;
      }
    }
    if (hi < lo) continue;
    if (!ready) {
      setup(&st);
      ready = true;
    }
    const uint32_t solid = st.solid;
    uint32_t* out = pixels_ + static_cast<size_t>(row) * pitch_;
    if (st.one_texel && st.flat) {
      const uint32_t a = solid >> 24;
      if (a == 255)
        std::fill(out + lo, out + hi + 1, solid);
      else if (a != 0)
        blend_run(out + lo, static_cast<int>(hi - lo + 1), solid);
      continue;
    }
    const Plane* pc = st.pc;
    const float fx = static_cast<float>(lo) + 0.5f - st.x0, fy = static_cast<float>(row) + 0.5f - st.y0;
    if (st.alpha_only) {
      // One texel with red, green and blue fixed: only alpha steps.
      float ca = pc[3].f0 + pc[3].fx * fx + pc[3].fy * fy;
      const uint32_t ta = solid >> 24, rgb = solid & 0xFFFFFFu;
      for (int64_t col = lo; col <= hi; ++col) {
        const uint32_t ma = static_cast<uint32_t>(std::clamp(ca + 0.5f, 0.0f, 255.0f));
        blend_onto(out[col], (mul8(ta, ma) << 24) | rgb);
        ca += pc[3].fx;
      }
      continue;
    }
    const Plane &pu = st.pu, &pv = st.pv;
    const bool flat = st.flat, plain = st.plain;
    const Mod& flat_mod = st.flat_mod;
    float u = pu.f0 + pu.fx * fx + pu.fy * fy;
    float v = pv.f0 + pv.fx * fx + pv.fy * fy;
    if (plain) {
      for (int64_t col = lo; col <= hi; ++col, u += pu.fx, v += pv.fx)
        blend_onto(out[col], texel(u, v));
    } else if (flat) {
      for (int64_t col = lo; col <= hi; ++col, u += pu.fx, v += pv.fx)
        blend_onto(out[col], modulate(texel(u, v), flat_mod));
    } else {
      float cr = pc[0].f0 + pc[0].fx * fx + pc[0].fy * fy;
      float cg = pc[1].f0 + pc[1].fx * fx + pc[1].fy * fy;
      float cb = pc[2].f0 + pc[2].fx * fx + pc[2].fy * fy;
      float ca = pc[3].f0 + pc[3].fx * fx + pc[3].fy * fy;
      auto byte = [](float f) { return static_cast<uint32_t>(std::clamp(f + 0.5f, 0.0f, 255.0f)); };
      for (int64_t col = lo; col <= hi; ++col, u += pu.fx, v += pv.fx) {
        blend_onto(out[col], modulate(texel(u, v), Mod{byte(cr), byte(cg), byte(cb), byte(ca)}));
        cr += pc[0].fx, cg += pc[1].fx, cb += pc[2].fx, ca += pc[3].fx;
      }
    }
  }
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// Which pixels: those whose centre, nudged right by an infinitely small step
// and down by a far smaller one, lies inside. That is the triangles' rule (an
// edge function of zero counts on a top or left edge), so an outline covers
// exactly the pixels of the triangles tiling it. On a row, the nudged centre
// meets only edges spanning [top, bottom) of the row's centre, and it is right
// of an edge from the first column whose centre is at or past the crossing.
void SoftRaster::polygon(const Texels& tex, const SDL_Vertex* v, int count) {
  fill_outline(tex, v[0].color, v[0].tex_coord, count, [&](int i) {
    return std::pair{to_fixed(v[i].position.x + origin_x_), to_fixed(v[i].position.y + origin_y_)};
  });
}

void SoftRaster::polygon(const Texels& tex, SDL_Color color, SDL_FPoint uv, const Vertex* v,
                         int count, const PointMap& map) {
  // The same float steps as placing SDL vertices and then snapping them.
  fill_outline(tex, color, uv, count, [&](int i) {
    const float x = map.ox + (v[i].pos.x - map.cx) * map.sx, y = map.oy + (v[i].pos.y - map.cy) * map.sy;
    return std::pair{to_fixed(x + origin_x_), to_fixed(y + origin_y_)};
  });
}

template <class Snapped>
void SoftRaster::fill_outline(const Texels& tex, SDL_Color c, SDL_FPoint t, int count, Snapped&& snapped) {
  if (!pixels_ || !tex.pixels || count < 3) return;
  const int tx = std::clamp(static_cast<int>(t.x * static_cast<float>(tex.width)), 0, tex.width - 1);
  const int ty = std::clamp(static_cast<int>(t.y * static_cast<float>(tex.height)), 0, tex.height - 1);
  const uint32_t solid = modulate(tex.pixels[static_cast<size_t>(ty) * tex.pitch + tx], Mod{c.r, c.g, c.b, c.a});
  if ((solid >> 24) == 0) return;

  edges_.resize(count);
  PolyEdge* edges = edges_.data();
  int n = 0;
  auto [px, py] = snapped(count - 1);
  int64_t xmin = px, xmax = px;
  int row0 = clip_y1_, row1 = clip_y0_ - 1;
  for (int i = 0; i < count; ++i) {
    const auto [x, y] = snapped(i);
    xmin = std::min(xmin, x), xmax = std::max(xmax, x);
    // Written whether it counts or not, then kept or not: no branch to mispredict
    // (flat edges and those between two rows' centres are many).
    const bool down = y > py;
    const int64_t y0 = down ? py : y, y1 = down ? y : py;
    // Rows whose centre (16 row + 8) is in [y0, y1) (>> 4 is a floor division by kSub).
    static_assert(kSub == 16);
    const int top = static_cast<int>(std::max<int64_t>((y0 - kSub / 2 + kSub - 1) >> 4, clip_y0_));
    const int bottom = static_cast<int>(std::min<int64_t>(((y1 - kSub / 2 + kSub - 1) >> 4) - 1, clip_y1_ - 1));
    PolyEdge& e = edges[n];
    e.top = top, e.bottom = bottom, e.dir = down ? 1 : -1;
    e.x0 = down ? px : x;
    e.y0 = y0;
    e.dx = (down ? x : px) - e.x0;
    e.dy = y1 - y0;
    const bool spans = top <= bottom;  // never for a flat edge (y0 == y1)
    row0 = spans ? std::min(row0, top) : row0;
    row1 = spans ? std::max(row1, bottom) : row1;
    n += spans;
    px = x, py = y;
  }
  // Columns whose centres can be inside.
  const int64_t colmin = std::max<int64_t>(ceil_div(xmin - kSub / 2, kSub), clip_x0_);
  const int64_t colmax = std::min<int64_t>(floor_div(xmax - kSub / 2, kSub), clip_x1_ - 1);
  if (n < 2 || colmax < colmin) return;

  // An outline whose edges, in order around it, turn between going down and
  // going up only twice (every convex shape, and most of a figure's parts)
  // meets each row's centre exactly twice, once going down and once going up:
  // consecutive crossings of one row alternate in direction, so a row crossed
  // four times would need four turns. Such a row is the span between its two
  // crossings, kept in one slot for each direction, with nothing to sort.
  int turns = 0;
  for (int k = 0, last = edges[n - 1].dir; k < n; ++k) {
    turns += edges[k].dir != last;
    last = edges[k].dir;
  }
  const int nrows = row1 - row0 + 1;
  const bool opaque = (solid >> 24) == 255;
  auto span_on = [&](uint32_t* out, int64_t from, int64_t to) {  // columns [from, to), clipped
    from = std::max(from, colmin);
    to = std::min(to, colmax + 1);
    if (to <= from) return;
    if (opaque)
      std::fill(out + from, out + to, solid);
    else
      blend_run(out + from, static_cast<int>(to - from), solid);
  };
  // Calls put(row, column) for each row centre the edge crosses, top down.
  auto walk = [&](const PolyEdge& e, auto&& put) {
    // The edge's column on each row: the first c with 16 c dy >= a, where
    // a = dx (yc - y0) + (x0 - 8) dy grows by 16 dx a row. Kept as
    // c = ceil(a / (16 dy)) and the rest r = 16 dy c - a, stepped exactly.
    const int64_t d = e.dy * kSub;
    const int64_t a = e.dx * (int64_t(e.top) * kSub + kSub / 2 - e.y0) + (e.x0 - kSub / 2) * e.dy;
    const double inv = 1.0 / static_cast<double>(d);
    int64_t col = ceil_of(static_cast<double>(a) * inv);
    while (col * d < a) ++col;
    while ((col - 1) * d >= a) --col;
    put(e.top, col);
    if (e.bottom == e.top) return;
    // Whole columns a row, and the part of one left over (times 16 dy).
    const int64_t s = e.dx * kSub;
    int64_t q = floor_of(static_cast<double>(s) * inv);
    while (q * d > s) --q;
    while ((q + 1) * d <= s) ++q;
    const int64_t step_rest = s - q * d;
    int64_t rest = col * d - a;
    for (int row = e.top + 1; row <= e.bottom; ++row) {
      col += q;
      rest -= step_rest;
      if (rest < 0) {
        rest += d;
        ++col;
      }
      put(row, col);
    }
  };
  if (turns == 2) {
    // Slot 0 of a row is where the outline crosses it going down, slot 1 going up.
    sides_.resize(2 * static_cast<size_t>(nrows));
    int64_t* side = sides_.data();
    for (int k = 0; k < n; ++k) {
      int64_t* slot = side + (edges[k].dir > 0 ? 0 : 1) - 2 * row0;
      walk(edges[k], [slot](int row, int64_t col) { slot[2 * row] = col; });
    }
    for (int r = 0; r < nrows; ++r) {
      const int64_t down = side[2 * r], up = side[2 * r + 1];
      span_on(pixels_ + static_cast<size_t>(row0 + r) * pitch_, std::min(down, up), std::max(down, up));
    }
    return;
  }

  // Otherwise each edge's crossings are written into the rows it spans
  // (counted first: rows_[r] ends up where row r's crossings end), then each
  // row is filled by its winding.
  rows_.assign(nrows + 1, 0);
  int* pos = rows_.data();
  for (int k = 0; k < n; ++k) {
    pos[edges[k].top - row0] += 1;
    pos[edges[k].bottom - row0 + 1] -= 1;
  }
  int total = 0;
  for (int r = 0, live = 0; r < nrows; ++r) {
    live += pos[r];
    pos[r] = total;  // where row r's crossings begin
    total += live;
  }
  crossings_.resize(total);
  std::pair<int, int>* cross = crossings_.data();
  for (int k = 0; k < n; ++k) {
    const int dir = edges[k].dir;
    walk(edges[k], [&](int row, int64_t col) {
      cross[pos[row - row0]++] = {static_cast<int>(std::clamp<int64_t>(col, colmin - 1, colmax + 1)), dir};
    });
  }
  int begin = 0;
  for (int r = 0; r < nrows; ++r) {
    std::pair<int, int>* c = cross + begin;
    const int m = pos[r] - begin;
    begin = pos[r];
    uint32_t* out = pixels_ + static_cast<size_t>(row0 + r) * pitch_;
    auto span = [&](int from, int to) { span_on(out, from, to); };
    if (m == 2) {
      // The common row: one span between two edges.
      if (c[0].second != c[1].second) span(std::min(c[0].first, c[1].first), std::max(c[0].first, c[1].first));
      continue;
    }
    for (int k = 1; k < m; ++k)  // a handful: insertion sort
      for (int j = k; j > 0 && c[j].first < c[j - 1].first; --j) std::swap(c[j], c[j - 1]);
    int winding = 0, start = 0;
    for (int k = 0; k < m; ++k) {
      const int before = winding;
      winding += c[k].second;
      if (before == 0 && winding != 0)
        start = c[k].first;
      else if (before != 0 && winding == 0)
        span(start, c[k].first);
    }
  }
}

}  // namespace eng
