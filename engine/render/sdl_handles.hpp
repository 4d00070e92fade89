#pragma once
// Owning handles for SDL's objects: each frees its object when it goes, so no
// code path (an early return, an exception) leaks one or frees it twice.
// SDL's own types stay incomplete here; only the .cpp sees SDL_ttf.
#include <memory>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Window;
struct _TTF_Font;
using TTF_Font = _TTF_Font;  // SDL_ttf's own typedef names the same type

namespace eng {

struct SdlDeleter {
  void operator()(SDL_Surface* s) const;
  void operator()(SDL_Texture* t) const;
  void operator()(SDL_Renderer* r) const;
  void operator()(SDL_Window* w) const;
  void operator()(TTF_Font* f) const;
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

}  // namespace eng
