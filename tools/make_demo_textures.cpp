// Writes the small textures of the platform demo scene:
//   assets/textures/demo/card.png   64x96, a card with a marker in its top-left
//                                   corner, so rotation and mirroring show
//   assets/textures/demo/crate.png  32x32, a crate
//   assets/textures/demo/burst_0..7.png  128x128, the frames of a hit burst (the
//                                   gallery's flip-book effect)
//   assets/textures/demo/disc.png   128x128, a white disc (radial fills, the stick's knob)
//   assets/textures/demo/ring.png   128x128, a white ring on a faint disc (the stick's base)
// Usage: make_demo_textures [OUTPUT_DIR]   (default assets/textures/demo)
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {

struct Rgba {
  Uint8 r, g, b, a;
};

bool write_png(const std::string& path, int w, int h, const std::function<Rgba(int, int)>& pixel) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w; ++x) {
      Rgba c = pixel(x, y);
      row[4 * x + 0] = c.r;
      row[4 * x + 1] = c.g;
      row[4 * x + 2] = c.b;
      row[4 * x + 3] = c.a;
    }
  }
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok) std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), IMG_GetError());
  return ok;
}

// Distance outside a rounded rectangle (negative inside).
float rounded_box(float x, float y, float w, float h, float r) {
  float qx = std::fabs(x - w / 2) - (w / 2 - r), qy = std::fabs(y - h / 2) - (h / 2 - r);
  float ox = std::fmax(qx, 0.0f), oy = std::fmax(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::fmin(std::fmax(qx, qy), 0.0f) - r;
}

Rgba card(int x, int y) {
  const int w = 64, h = 96;
  float px = x + 0.5f, py = y + 0.5f;
  float d = rounded_box(px, py, w, h, 8);
  if (d > 0.5f) return {0, 0, 0, 0};
  Uint8 edge_alpha = d > -0.5f ? static_cast<Uint8>(255 * (0.5f - d)) : 255;
  if (d > -3) return {40, 40, 60, edge_alpha};  // border
  // Marker in the top-left corner: a red triangle pointing right.
  if (px > 8 && px < 20 && py > 8 && py < 20 && (py - 8) > (px - 8) / 2 &&
      (py - 8) < 12 - (px - 8) / 2)
    return {200, 30, 40, 255};
  // A red diamond in the middle.
  if (std::fabs(px - w / 2.0f) / 14 + std::fabs(py - h / 2.0f) / 22 < 1) return {210, 35, 45, 255};
  // A blue band across the bottom.
  if (py > h - 20 && py < h - 12) return {50, 90, 200, 255};
  return {245, 240, 228, 255};
}

Rgba crate(int x, int y) {
  const int n = 32;
  bool rim = x < 3 || y < 3 || x >= n - 3 || y >= n - 3;
  bool brace = std::abs(x - y) < 3 || std::abs(x + y - (n - 1)) < 3;
  if (rim || brace) return {110, 62, 30, 255};
  bool plank_gap = y % 8 == 0;
  return plank_gap ? Rgba{150, 90, 45, 255} : Rgba{196, 128, 64, 255};
}

constexpr int kBurstFrames = 8;
constexpr float kPi = 3.14159265f;

// Coverage of a soft-edged band |d| < half_width (one pixel of antialiasing).
float band(float d, float half_width) {
  return std::fmin(std::fmax(half_width - std::fabs(d) + 0.5f, 0.0f), 1.0f);
}

// Frame f of the burst: a ring that grows and thins while eight sparks fly
// out ahead of it, yellow turning orange as it fades.
Rgba burst(int f, int x, int y) {
  const float n = 128, c = n / 2, u = n / 96;  // laid out on a 96-pixel grid, drawn at 128
  float t = (f + 0.5f) / kBurstFrames;         // 0..1 over the effect
  float px = (x + 0.5f - c) / u, py = (y + 0.5f - c) / u;
  float r = std::sqrt(px * px + py * py);
  float ring_r = 8 + 32 * t, ring_w = 7 * (1 - t) + 1;
  float cover = band(r - ring_r, ring_w / 2);
  // Sparks: short streaks along eight directions, just outside the ring.
  float angle = std::atan2(py, px);
  float sector =
      std::fmod(angle + 2 * kPi + kPi / 8, kPi / 4) - kPi / 8;  // angle from the nearest spoke
  float across = r * std::sin(sector);
  float along = r * std::cos(sector) - (ring_r + 4 + 6 * t);
  if (along > -6 && along < 6 * (1 - t) + 2)
    cover = std::fmax(cover, band(across, 1.6f * (1 - t) + 0.6f));
  // A hot core in the first frames.
  cover = std::fmax(cover, band(r, 10 * (1 - 2 * t)) * (t < 0.5f ? 1.0f : 0.0f));
  float fade = 1 - t * t;
  Uint8 a = static_cast<Uint8>(255 * cover * fade);
  Uint8 g = static_cast<Uint8>(235 - 120 * t), b = static_cast<Uint8>(120 - 100 * t);
  return {255, g, b, a};
}

Rgba disc(int x, int y) {
  float px = x + 0.5f - 64, py = y + 0.5f - 64;
  float cover = band(std::sqrt(px * px + py * py), 63);
  return {255, 255, 255, static_cast<Uint8>(255 * cover)};
}

Rgba ring(int x, int y) {
  float px = x + 0.5f - 64, py = y + 0.5f - 64;
  float r = std::sqrt(px * px + py * py);
  float edge = band(r - 59, 4), inside = band(r, 59) * 0.25f;
  return {255, 255, 255, static_cast<Uint8>(255 * std::fmax(edge, inside))};
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : "assets/textures/demo";
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  bool ok =
      write_png(out + "/card.png", 64, 96, card) && write_png(out + "/crate.png", 32, 32, crate);
  for (int f = 0; ok && f < kBurstFrames; ++f)
    ok = write_png(out + "/burst_" + std::to_string(f) + ".png", 128, 128,
                   [f](int x, int y) { return burst(f, x, y); });
  ok = ok && write_png(out + "/disc.png", 128, 128, disc) &&
       write_png(out + "/ring.png", 128, 128, ring);
  if (ok) std::printf("wrote the demo textures to %s\n", out.c_str());
  return ok ? 0 : 1;
}
