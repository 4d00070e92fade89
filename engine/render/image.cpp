/*
 * Converts between encoded images and 32-bit ARGB pixel arrays, using SDL_image functions fetched
 * at run time. Both readers wrap their source in an SDL stream and share one decoding path, while
 * the writer lends its pixels to a temporary surface. Failures return false and put a reason in
 * the caller's string if one was given.
 */
#include "engine/render/image.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>

#include "engine/core/companion_library.hpp"
#include "engine/render/sdl_handles.hpp"

namespace eng {

namespace {

// SDL_image is opened on first use: a start that finds its images in the
// texture cache never decodes one (see engine/core/companion_library.hpp).
#define ENG_IMAGE_FUNCTIONS(X) X(IMG_Load_RW) X(IMG_SavePNG)

struct ImageLibrary {
  ENG_IMAGE_FUNCTIONS(ENG_COMPANION_MEMBER)
};

ENG_COMPANION_GETTER(ImageLibrary, image_library, ENG_IMAGE_FUNCTIONS, "libSDL2_image-2.0.so.0",
                     "libSDL2_image.so", "libSDL2_image-2.0.0.dylib", "SDL2_image.dll")

bool decode(SDL_RWops* rw, PixelImage& out, std::string* error) {
  const ImageLibrary* img = image_library(error);
  if (!img) {
    // The loader that would have closed the stream is never reached, so it is closed here.
    if (rw) SDL_RWclose(rw);
    return false;
  }
  // The 1 hands the stream to SDL_image, which closes it whether or not decoding succeeds.
  SurfacePtr raw(rw ? img->IMG_Load_RW(rw, 1) : nullptr);
  SurfacePtr s(raw ? SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
  // Also reached with a null stream, when SDL's error still tells why opening failed; out is left
  // untouched.
  if (!s) {
    if (error) *error = SDL_GetError();
    return false;
  }
  out.width = s->w;
  out.height = s->h;
  out.argb.resize(static_cast<size_t>(s->w) * s->h);
  // Copied row by row because a surface's pitch can exceed width * 4, while argb has no padding
  // between rows.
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
  // The stream reads the caller's bytes in place; decoding ends before this returns, so they need
  // not outlive the call.
  return decode(SDL_RWFromConstMem(bytes, static_cast<int>(size)), out, error);
}

bool write_png(const std::string& path, const PixelImage& image, std::string* error) {
  if (image.empty()) {
    if (error) *error = "empty image";
    return false;
  }
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  // The error code is not checked: if the folder is still lacking, saving fails below and reports
  // it.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  const ImageLibrary* img = image_library(error);
  if (!img) return false;
  // The surface borrows the image's pixels without copying or freeing them; saving only reads
  // them, hence the const_cast.
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.argb.data()),
                                                  image.width, image.height, 32, image.width * 4,
                                                  SDL_PIXELFORMAT_ARGB8888));
  bool ok = s && img->IMG_SavePNG(s.get(), path.c_str()) == 0;
  if (!ok && error) *error = SDL_GetError();
  return ok;
}

}  // namespace eng
