// Writes the small textures of the platform demo scene:
//   assets/textures/demo/card.png   64x96, a card with a marker in its top-left
//                                   corner, so rotation and mirroring show
//   assets/textures/demo/crate.png  32x32, a crate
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

}  // namespace

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : "assets/textures/demo";
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  bool ok =
      write_png(out + "/card.png", 64, 96, card) && write_png(out + "/crate.png", 32, 32, crate);
  if (ok) std::printf("wrote %s/card.png and %s/crate.png\n", out.c_str(), out.c_str());
  return ok ? 0 : 1;
}
