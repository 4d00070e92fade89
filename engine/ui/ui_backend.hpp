#pragma once
// What the UI needs from the renderer: textures for image paths and text
// rasterised into textures. The renderer's texture and text caches implement
// it; tests use a fake. Without a backend images draw as solid colour and
// texts draw nothing.
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/draw_item.hpp"

namespace eng {

// How the lines of a multi-line or wrapped text sit against each other.
enum class UiLineAlign : uint8_t { Left, Center, Right };

class UiBackend {
 public:
  virtual ~UiBackend() = default;
  // The texture for an image path; 0 when it cannot be loaded.
  virtual TextureId texture(const std::string& path) = 0;
  // utf8 rendered in font (empty: the default font) at size pixels, wrapped at
  // wrap_width pixels (0: one line per '\n'), lines aligned by align.
  // size_px receives the texture's size. 0 when nothing can be drawn. Called
  // every frame a text is shown, so it should cache.
  virtual TextureId text_texture(const std::string& font, int size, const std::string& utf8,
                                 int wrap_width, UiLineAlign align, Vec2& size_px) = 0;
};

}  // namespace eng
