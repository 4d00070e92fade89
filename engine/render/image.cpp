#include "engine/render/image.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>

#include "engine/render/sdl_handles.hpp"

namespace eng {

namespace {

bool decode(SDL_RWops* rw, PixelImage& out, std::string* error) {
  SurfacePtr raw(rw ? IMG_Load_RW(rw, 1) : nullptr);
  SurfacePtr s(raw ? SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
  if (!s) {
    if (error) *error = IMG_GetError();
    return false;
  }
  out.width = s->w;
  out.height = s->h;
  out.argb.resize(static_cast<size_t>(s->w) * s->h);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&out.argb[static_cast<size_t>(y) * s->w],
                static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                static_cast<size_t>(s->w) * 4);
  return true;
}

}  // namespace

bool read_png(const std::string& path, PixelImage& out, std::string* error) {
  return decode(SDL_RWFromFile(path.c_str(), "rb"), out, error);
}

bool decode_image(const void* bytes, size_t size, PixelImage& out, std::string* error) {
  return decode(SDL_RWFromConstMem(bytes, static_cast<int>(size)), out, error);
}

bool write_png(const std::string& path, const PixelImage& image, std::string* error) {
  if (image.empty()) {
    if (error) *error = "empty image";
    return false;
  }
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.argb.data()),
                                                  image.width, image.height, 32, image.width * 4,
                                                  SDL_PIXELFORMAT_ARGB8888));
  bool ok = s && IMG_SavePNG(s.get(), path.c_str()) == 0;
  if (!ok && error) *error = SDL_GetError();
  return ok;
}

}  // namespace eng
