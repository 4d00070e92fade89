// Our own pixel filling: triangles that share edges cover each pixel once (no
// cracks, no double blending), copies pick the same texels however they are
// clipped, mirror and scale by whole texels, and blending and modulation
// follow the straight-alpha rule.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/shapes.hpp"
#include "engine/render/soft_raster.hpp"

using namespace eng;

namespace {

struct Target {
  int w, h;
  std::vector<uint32_t> px;
  SoftRaster r;
  Target(int width, int height, uint32_t fill = 0xFF000000u)
      : w(width), h(height), px(static_cast<size_t>(width) * height, fill) {
    r.set_target(px.data(), w, h, w);
  }
  uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

SDL_Vertex vert(float x, float y, SDL_Color c = {255, 255, 255, 255}, float u = 0.5f,
                float v = 0.5f) {
  SDL_Vertex o;
  o.position = {x, y};
  o.color = c;
  o.tex_coord = {u, v};
  return o;
}

const uint32_t kWhite = 0xFFFFFFFFu;
const Texels kWhiteTexel{&kWhite, 1, 1, 1};

// A 4x2 texture of distinct opaque texels.
std::vector<uint32_t> stripes() {
  std::vector<uint32_t> t(8);
  for (int i = 0; i < 8; ++i) t[i] = 0xFF000000u | (static_cast<uint32_t>(i + 1) * 0x101010u);
  return t;
}

}  // namespace

TEST(SoftRaster, MeshesThatShareEdgesCoverEveryPixelOnce) {
  // Half-transparent white over black: a pixel covered once is 0x80, twice brighter.
  const SDL_Color half{255, 255, 255, 128};
  struct Case {
    const char* name;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
  };
  std::vector<Case> cases;
  // A square cut along its diagonal, corners between pixel centres and on them.
  for (float o : {0.0f, 0.5f, 0.37f})
    cases.push_back({"square", {vert(2 + o, 2 + o, half), vert(30 + o, 2 + o, half),
                                vert(30 + o, 20 + o, half), vert(2 + o, 20 + o, half)},
                     {0, 1, 2, 0, 2, 3}});
  // A fan of thin triangles around an off-grid centre, wound both ways.
  {
    Case fan{"fan", {vert(16.3f, 12.7f, half)}, {}};
    const int n = 23;
    for (int k = 0; k < n; ++k) {
      float a = 6.2831853f * k / n;
      fan.v.push_back(vert(16.3f + 11.1f * std::cos(a), 12.7f + 9.3f * std::sin(a), half));
    }
    for (int k = 0; k < n; ++k) {
      int a = 1 + k, b = 1 + (k + 1) % n;
      if (k % 2) std::swap(a, b);
      fan.idx.insert(fan.idx.end(), {0, a, b});
    }
    cases.push_back(fan);
  }
  // A grid of cells with jittered inner corners.
  {
    Case grid{"grid", {}, {}};
    const int n = 5;
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) {
        float jx = (i > 0 && i < n) ? 0.31f * ((i * 7 + j * 3) % 5 - 2) : 0;
        float jy = (j > 0 && j < n) ? 0.27f * ((i * 5 + j * 11) % 5 - 2) : 0;
        grid.v.push_back(vert(1.5f + i * 6.1f + jx, 1.25f + j * 4.3f + jy, half));
      }
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
        grid.idx.insert(grid.idx.end(), {a, b, d, a, d, c});
      }
    cases.push_back(grid);
  }
  for (const Case& c : cases) {
    Target t(40, 30);
    t.r.triangles(kWhiteTexel, c.v.data(), c.idx.data(), static_cast<int>(c.idx.size()));
    int covered = 0;
    for (int y = 0; y < t.h; ++y)
      for (int x = 0; x < t.w; ++x) {
        uint32_t p = t.at(x, y);
        if (p == 0xFF000000u) continue;
        ++covered;
        ASSERT_EQ(p, 0xFF808080u) << c.name << " pixel " << x << "," << y;
      }
    EXPECT_GT(covered, 100) << c.name;
  }
}

TEST(SoftRaster, TrianglesFollowTheirCentresAndTheClip) {
  // A pixel is inside when its centre is: a square from 2 to 6 covers pixels 2..5.
  Target t(10, 10);
  SDL_Vertex v[4] = {vert(2, 2), vert(6, 2), vert(6, 6), vert(2, 6)};
  int idx[6] = {0, 1, 2, 0, 2, 3};
  t.r.set_view({0, 0, 4, 10}, 0, 0);  // only the first four columns
  t.r.triangles(kWhiteTexel, v, idx, 6);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      bool in = x >= 2 && x < 4 && y >= 2 && y < 6;
      EXPECT_EQ(t.at(x, y), in ? kWhite : 0xFF000000u) << x << "," << y;
    }
}

TEST(SoftRaster, TexturedQuadAtOneToOneShowsEveryTexelOnce) {
  std::vector<uint32_t> tex = stripes();
  Texels tx{tex.data(), 4, 2, 4};
  Target t(8, 4);
  SDL_Vertex v[4] = {vert(1, 1, {255, 255, 255, 255}, 0, 0), vert(5, 1, {255, 255, 255, 255}, 1, 0),
                     vert(5, 3, {255, 255, 255, 255}, 1, 1), vert(1, 3, {255, 255, 255, 255}, 0, 1)};
  int idx[6] = {0, 1, 2, 0, 2, 3};
  t.r.triangles(tx, v, idx, 6);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(t.at(1 + x, 1 + y), tex[y * 4 + x]) << x << "," << y;
}

TEST(SoftRaster, CopiesScaleMirrorAndClipByWholeTexels) {
  std::vector<uint32_t> tex = stripes();
  Texels tx{tex.data(), 4, 2, 4};
  const SDL_Color plain{255, 255, 255, 255};
  struct Case {
    const char* name;
    SDL_Rect dst;
    bool flip_x, flip_y;
  };
  const Case cases[] = {
      {"twice the size", {0, 0, 8, 4}, false, false},
      {"mirrored", {0, 0, 8, 4}, true, false},
      {"flipped", {0, 0, 8, 4}, false, true},
      {"three times, hanging off the left", {-5, 0, 12, 6}, false, false},
  };
  for (const Case& c : cases) {
    auto expected = [&](int x, int y) {
      int i = (x - c.dst.x) * 4 / c.dst.w, j = (y - c.dst.y) * 2 / c.dst.h;
      if (c.flip_x) i = 3 - i;
      if (c.flip_y) j = 1 - j;
      return tex[j * 4 + i];
    };
    Target whole(16, 8);
    whole.r.copy(tx, {0, 0, 4, 2}, c.dst, c.flip_x, c.flip_y, plain, false);
    for (int y = std::max(c.dst.y, 0); y < c.dst.y + c.dst.h; ++y)
      for (int x = std::max(c.dst.x, 0); x < c.dst.x + c.dst.w; ++x)
        ASSERT_EQ(whole.at(x, y), expected(x, y)) << c.name << " " << x << "," << y;
    // Clipped to a window, the same texels show where anything shows.
    Target cut(16, 8);
    cut.r.set_view({1, 1, 3, 2}, 0, 0);
    cut.r.copy(tx, {0, 0, 4, 2}, c.dst, c.flip_x, c.flip_y, plain, false);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) {
        bool in = x >= 1 && x < 4 && y >= 1 && y < 3;
        EXPECT_EQ(cut.at(x, y), in ? whole.at(x, y) : 0xFF000000u) << c.name << " " << x << "," << y;
      }
  }
}

TEST(SoftRaster, BlendingAndModulation) {
  // Texel, modulation, blended or stored, over a mid grey: the result.
  struct Case {
    uint32_t texel;
    SDL_Color mod;
    bool blend;
    uint32_t expected;
  };
  const Case cases[] = {
      {0xFFFF0000u, {255, 255, 255, 255}, true, 0xFFFF0000u},   // opaque covers
      {0x00FF0000u, {255, 255, 255, 255}, true, 0xFF808080u},   // clear leaves it
      {0x80FF0000u, {255, 255, 255, 255}, true, 0xFFC04040u},   // half: halfway
      {0xFFFF0000u, {255, 255, 255, 128}, true, 0xFFC04040u},   // alpha modulation
      {0xFFFFFFFFu, {255, 0, 0, 255}, true, 0xFFFF0000u},       // colour modulation
      {0x80FF0000u, {255, 255, 255, 255}, false, 0x80FF0000u},  // stored as it is
  };
  for (const Case& c : cases) {
    Target t(2, 1, 0xFF808080u);
    Texels tx{&c.texel, 1, 1, 1};
    t.r.copy(tx, {0, 0, 1, 1}, {0, 0, 1, 1}, false, false, c.mod, c.blend);
    EXPECT_EQ(t.at(0, 0), c.expected) << std::hex << c.texel << " blend " << c.blend;
    EXPECT_EQ(t.at(1, 0), 0xFF808080u);
  }
  Target f(3, 1, 0xFF808080u);
  f.r.fill_rect({1, 0, 5, 1}, {0, 0, 255, 128});
  EXPECT_EQ(f.at(0, 0), 0xFF808080u);
  EXPECT_EQ(f.at(1, 0), 0xFF4040C0u);
}

TEST(SoftRaster, BlendingIsRoundedToNearestForEveryValue) {
  // Every source value, destination value and alpha, through a blended copy
  // (texels four at a time where the processor can, clear, opaque or mixed)
  // and a translucent fill: each channel is s a + d (1 - a) rounded to
  // nearest, and alpha a + d.a (1 - a).
  auto over = [](uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    auto ch = [&](int shift) {
      const uint32_t t = ((s >> shift) & 0xFF) * a + ((d >> shift) & 0xFF) * (255 - a);
      return ((2 * t + 255) / 510) << shift;
    };
    const uint32_t da = a + ((2 * (d >> 24) * (255 - a) + 255) / 510);
    return (da << 24) | ch(16) | ch(8) | ch(0);
  };
  auto dest = [](int x, int y) {  // every value in every channel down a column
    return (uint32_t(y) << 24) | (uint32_t(y ^ 0x33) << 16) | (uint32_t(y) << 8) | uint32_t((255 - y + x) & 0xFF);
  };
  for (int mixed = 0; mixed < 2; ++mixed)
    for (int k = 0; k < 256; k += mixed ? 17 : 1) {
      // One alpha along the row (every alpha), or alphas that differ from texel to texel.
      std::vector<uint32_t> row(256);
      for (int x = 0; x < 256; ++x) {
        const uint32_t a = mixed ? (x * 7 + k) & 0xFF : k;
        row[x] = (a << 24) | (uint32_t(x) << 16) | (uint32_t(255 - x) << 8) | uint32_t(x ^ 0x5A);
      }
      Target t(256, 256), f(256, 256);
      for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) t.px[y * 256 + x] = f.px[y * 256 + x] = dest(x, y);
      t.r.copy({row.data(), 256, 1, 256}, {0, 0, 256, 1}, {0, 0, 256, 256}, false, false,
               {255, 255, 255, 255}, true);
      const SDL_Color fill{static_cast<Uint8>(k), static_cast<Uint8>(255 - k), static_cast<Uint8>(k ^ 0x5A),
                           static_cast<Uint8>(mixed ? 255 - k : k)};
      const uint32_t fill_argb = (uint32_t(fill.a) << 24) | (uint32_t(fill.r) << 16) | (uint32_t(fill.g) << 8) | fill.b;
      f.r.fill_rect({0, 0, 256, 256}, fill);
      int wrong = 0;
      std::string first;
      for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
          const uint32_t want_copy = over(row[x], dest(x, y)), got_copy = t.at(x, y);
          const uint32_t want_fill = fill.a == 255 ? fill_argb : over(fill_argb, dest(x, y)), got_fill = f.at(x, y);
          if (got_copy == want_copy && got_fill == want_fill) continue;
          if (wrong++ == 0)
            first = "pixel " + std::to_string(x) + "," + std::to_string(y) + ": copy " + std::to_string(got_copy) +
                    " want " + std::to_string(want_copy) + ", fill " + std::to_string(got_fill) + " want " +
                    std::to_string(want_fill);
        }
      ASSERT_EQ(wrong, 0) << (mixed ? "mixed alphas, " : "alpha ") << k << ": " << first;
    }
}

TEST(SoftRaster, OutlinesFillThePixelsOfTheTrianglesTilingThem) {
  // A vector shape's outline filled as one polygon against its triangles: the
  // same pixels, each blended once (half-transparent, so twice would show),
  // whatever the winding, the placement on the pixel grid or the clip.
  struct Case {
    const char* name;
    ShapeMesh mesh;
    float scale, turn, x, y;  // placed on the target
    SDL_Rect clip;
  };
  const SDL_Rect all{0, 0, 48, 40};
  ShapeMesh concave, zigzag, on_centres;
  ASSERT_TRUE(polygon_mesh({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {4, 3}, {4, 4}, {0, 4}}, concave));
  ASSERT_TRUE(polygon_mesh({{-4, -2}, {-2, 1}, {0, -2}, {2, 1}, {4, -2}, {4, 3}, {-4, 3}}, zigzag));
  // Corners on pixel centres and horizontal edges on rows of centres: every tie of the rule.
  ASSERT_TRUE(polygon_mesh({{0, 0}, {6, 0}, {6, 3}, {3, 3}, {3, 6}, {9, 6}, {9, 9}, {0, 9}}, on_centres));
  const std::vector<Case> cases = {
      {"ellipse", ellipse_mesh(20, 13, 14), 1, 0.3f, 24.2f, 19.7f, all},
      {"small ellipse", ellipse_mesh(3, 2.5f, 14), 1, 1.1f, 7.3f, 6.6f, all},
      {"rounded rect", rounded_rect_mesh(18, 9, 3, 4), 1, -0.7f, 20.1f, 18.4f, all},
      {"concave, mirrored", concave, -5.3f, 0.2f, 30.3f, 8.1f, all},
      {"zigzag", zigzag, 4.1f, 2.9f, 23.6f, 20.2f, all},
      {"on pixel centres", on_centres, 3, 0, 4.5f, 2.5f, all},
      {"clipped", ellipse_mesh(40, 30, 24), 1, 0.1f, 10.4f, 30.6f, {3, 5, 30, 28}},
  };
  const SDL_Color half{200, 120, 40, 128};
  for (const Case& c : cases) {
    std::vector<SDL_Vertex> v;
    const float cs = std::cos(c.turn), sn = std::sin(c.turn);
    for (Vec2 p : c.mesh.positions)
      v.push_back(vert(c.x + c.scale * (cs * p.x - sn * p.y), c.y + c.scale * (sn * p.x + cs * p.y), half));
    Target tri(48, 40), poly(48, 40);
    tri.r.set_view(c.clip, 0, 0);
    poly.r.set_view(c.clip, 0, 0);
    tri.r.triangles(kWhiteTexel, v.data(), c.mesh.indices.data(), static_cast<int>(c.mesh.indices.size()));
    const int first = static_cast<int>(c.mesh.outline_first);
    poly.r.polygon(kWhiteTexel, v.data() + first, static_cast<int>(v.size()) - first);
    int covered = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 48; ++x) {
        ASSERT_EQ(poly.at(x, y), tri.at(x, y)) << c.name << " pixel " << x << "," << y;
        covered += tri.at(x, y) != 0xFF000000u;
      }
    EXPECT_GT(covered, 4) << c.name;
  }
}

TEST(SoftRaster, OutlinesFillByTheNonZeroRuleWhateverTheirShape) {
  // Outlines the triangle comparison above cannot reach: ones that cross
  // themselves, or turn up and down many times, checked pixel by pixel
  // against the rule itself (a pixel is filled where the edges crossing its
  // row at or left of its centre wind a non-zero number of times). Corners sit
  // on sixteenths of a pixel, so snapping moves none of them.
  struct Case {
    const char* name;
    std::vector<SDL_FPoint> corners;
    SDL_Rect clip;
  };
  const SDL_Rect all{0, 0, 40, 32};
  std::vector<Case> cases = {
      {"triangle", {{3.2f, 2.5f}, {35.0f, 9.75f}, {12.5f, 29.0f}}, all},
      {"bow tie", {{4, 4}, {34, 26}, {34, 4}, {4, 26}}, all},
      {"bow tie on its side", {{4, 4}, {36, 4}, {6, 28}, {33.5f, 28}}, all},
      {"star crossing itself", {{20, 2}, {27, 28}, {5, 11}, {35, 11}, {13, 28}}, all},
      {"notch between two rows' centres", {{2, 2}, {30, 2}, {30, 6.9f}, {16, 6.6f}, {30, 6.7f}, {30, 20}, {2, 20}}, all},
      {"comb", {{2, 2}, {38, 2}, {38, 30}, {30, 30}, {30, 8}, {22, 30}, {14, 8}, {8, 30}, {2, 30}}, all},
      {"wound twice", {{20, 2}, {36, 16}, {20, 30}, {4, 16}, {20, 3}, {35, 16}, {20, 29}, {5, 16}}, all},
      {"clipped on every side", {{-6, 3}, {45, -8}, {30, 40}, {8, 14}, {-3, 38}}, {5, 4, 24, 20}},
  };
  // Seeded random outlines of 3 to 12 corners: convex, star-shaped and tangled.
  uint32_t seed = 12345;
  auto next = [&seed](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  for (int k = 0; k < 60; ++k) {
    Case c{"random", {}, k % 4 == 3 ? SDL_Rect{6, 3, 27, 22} : all};
    const int n = 3 + next(10);
    for (int i = 0; i < n; ++i) {
      float x = static_cast<float>(next(48 * 16) - 4 * 16) / 16.0f;
      float y = static_cast<float>(next(40 * 16) - 4 * 16) / 16.0f;
      if (k % 3 == 0) {  // around a centre, in order: a star
        const float t = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        const float r = 4.0f + static_cast<float>(next(14 * 16)) / 16.0f;
        x = std::round((20 + r * std::cos(t)) * 16) / 16;
        y = std::round((16 + r * std::sin(t)) * 16) / 16;
      }
      c.corners.push_back({x, y});
    }
    cases.push_back(c);
  }
  const SDL_Color half{90, 200, 160, 128};
  for (size_t ci = 0; ci < cases.size(); ++ci) {
    const Case& c = cases[ci];
    std::vector<SDL_Vertex> v;
    for (SDL_FPoint p : c.corners) v.push_back(vert(p.x, p.y, half));
    Target poly(40, 32);
    poly.r.set_view(c.clip, 0, 0);
    poly.r.polygon(kWhiteTexel, v.data(), static_cast<int>(v.size()));
    const uint32_t filled = [&] {
      Target t(1, 1);
      t.r.fill_rect({0, 0, 1, 1}, half);
      return t.at(0, 0);
    }();
    const int n = static_cast<int>(c.corners.size());
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 40; ++x) {
        // In sixteenths: the centre (16 x + 8, 16 y + 8); an edge counts on the
        // row when its top is at or above the centre and its bottom below it.
        const int64_t cx = 16 * x + 8, cy = 16 * y + 8;
        int winding = 0;
        for (int i = 0; i < n; ++i) {
          const SDL_FPoint a = c.corners[i], b = c.corners[(i + 1) % n];
          int64_t x0 = std::lround(a.x * 16), y0 = std::lround(a.y * 16);
          int64_t x1 = std::lround(b.x * 16), y1 = std::lround(b.y * 16);
          const int dir = y1 > y0 ? 1 : -1;
          if (y1 < y0) std::swap(x0, x1), std::swap(y0, y1);
          if (!(y0 <= cy && cy < y1)) continue;
          if ((cx - x0) * (y1 - y0) >= (x1 - x0) * (cy - y0)) winding += dir;  // at or right of it
        }
        const bool inside = winding != 0 && x >= c.clip.x && x < c.clip.x + c.clip.w && y >= c.clip.y &&
                            y < c.clip.y + c.clip.h;
        ASSERT_EQ(poly.at(x, y), inside ? filled : 0xFF000000u)
            << c.name << " #" << ci << " pixel " << x << "," << y << " winding " << winding;
      }
  }
}
