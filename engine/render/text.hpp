#pragma once
// Text through SDL2_ttf: a few open faces per font file, each set to the pixel
// size last asked of it, and one cached texture per (font, size, alignment,
// wrap width, string). Glyphs are rendered white and coloured
// by the vertex tint when drawn, so a colour or alpha fade reuses the texture
// instead of making one per frame. A font that cannot be opened is an error
// in the log (once per file) and its texts come back empty; nothing crashes.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/draw_item.hpp"
#include "engine/render/sdl_handles.hpp"
#include "engine/scene/fields.hpp"

struct SDL_Renderer;

namespace eng {

class TextureCache;

// The font the project ships with scripts/setup (Debian fonts-wqy-microhei):
// it has the CJK glyphs the game's texts need.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

enum class TextAlign : uint8_t { Left, Center, Right };

struct TextStyle {
  std::string font;                   // file; empty = the default font
  int size = 32;                      // pixel size the glyphs are rendered at
  TextAlign align = TextAlign::Left;  // of the lines of a multi-line text
  int wrap_width = 0;                 // pixels a line may take before it wraps; 0: only '\n' breaks
};

struct TextImage {
  TextureId texture = 0;  // 0 for empty text or a missing font
  int width = 0, height = 0;
};

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, TextureCache& textures);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  void set_default_font(const std::string& path) { default_font_ = path; }
  const std::string& default_font() const { return default_font_; }
  // Opens the font (logging an error once when it cannot); false when missing.
  bool font_ok(const std::string& path);

  // The texture of a string; reused while it is asked for in recent frames.
  TextImage get(const TextStyle& style, const std::string& utf8, uint32_t frame);
  // Size in pixels without making a texture.
  Vec2 measure(const TextStyle& style, const std::string& utf8);
  // True when the font has a glyph for every character of the text (a font
  // without CJK glyphs would draw boxes).
  bool covers(const TextStyle& style, const std::string& utf8);
  // Distance between two lines, in pixels; 0 for a missing font.
  int line_height(const TextStyle& style);
  // Frees strings not asked for in the last keep_frames rendered frames.
  void trim(uint32_t frame, uint32_t keep_frames = 120);
  size_t cached_strings() const { return strings_.size(); }

 private:
  using StringKey =
      std::tuple<std::string, int, int, int, std::string>;  // font, size, align, wrap, text
  struct Cached {
    TextImage image;
    uint32_t last_used;
  };
  TTF_Font* font(const std::string& path, int size);
  const std::string& font_path(const TextStyle& s) const {
    return s.font.empty() ? default_font_ : s.font;
  }

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  std::string default_font_ = kDefaultFontPath;
  bool ttf_ok_ = false;
  // Open faces of a font file, each set to one pixel size; at most
  // kFacesPerFont per file (the HUD's steady sizes stay open).
  static constexpr size_t kFacesPerFont = 8;
  struct OpenFont {
    FontPtr font;
    int size = 0;
    uint64_t last_use = 0;
  };
  std::map<std::string, std::vector<OpenFont>> fonts_;
  uint64_t uses_ = 0;
  std::set<std::string> failed_;  // files that cannot be opened (logged once)
  std::map<StringKey, Cached> strings_;
};

}  // namespace eng

ENG_ENUM_NAMES(eng::TextAlign, {"left", eng::TextAlign::Left}, {"center", eng::TextAlign::Center},
               {"right", eng::TextAlign::Right});
