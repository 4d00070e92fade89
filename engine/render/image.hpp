#pragma once
// Pixels in memory (32-bit ARGB, rows top-down): screenshots read back from
// the renderer, and PNG files read or written through SDL2_image.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct PixelImage {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;
  uint32_t pixel(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
  // Channels 0..255 of a pixel.
  struct Rgba {
    int r, g, b, a;
  };
  Rgba rgba(int x, int y) const {
    uint32_t p = pixel(x, y);
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF), static_cast<int>(p >> 24)};
  }
  bool empty() const { return argb.empty(); }
};

// False (with the reason in *error) when the file cannot be read as an image.
bool read_png(const std::string& path, PixelImage& out, std::string* error = nullptr);
// The same for an image in memory (a file's bytes).
bool decode_image(const void* bytes, size_t size, PixelImage& out, std::string* error = nullptr);
// Creates missing parent folders; false (with the reason) on failure.
bool write_png(const std::string& path, const PixelImage& image, std::string* error = nullptr);

}  // namespace eng
