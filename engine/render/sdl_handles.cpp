/*
 * Overload resolution on the pointer type picks each handle's matching release call; unique_ptr
 * skips it for null.
 */
#include "engine/render/sdl_handles.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

namespace eng {

void SdlDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
void SdlDeleter::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
// Destroying a renderer also frees its textures, so a TexturePtr must go before its renderer.
void SdlDeleter::operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
void SdlDeleter::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
void SdlDeleter::operator()(TTF_Font* f) const { TTF_CloseFont(f); }

}  // namespace eng
