/*
 * Checks a font's character map by opening it through SDL_ttf at a nominal size; nothing is
 * rendered. The constructor records any failure as text instead of throwing it on, so a failed
 * object still answers queries, with an empty result. A query decodes its text to code points,
 * asks the font about each and encodes the lacking ones back to UTF-8.
 */
#include "engine/render/font_glyphs.hpp"
#include "engine/io/content_stream.hpp"

#include <SDL_ttf.h>

#include "engine/render/textures.hpp"

namespace eng {

FontGlyphs::FontGlyphs(const std::string& path) {
  // The text library counts its users, so this works beside a renderer's TextCache.
  if (TTF_Init() != 0) {
    error_ = std::string("the text library cannot start: ") + TTF_GetError();
    return;
  }
  // Set before the font is opened, so the destructor gives the library reference back even when
  // opening fails.
  started_ = true;
  // The size does not matter for the character map.
  try {
    font_.reset(TTF_OpenFontIndexRW(files::open_content(resolve_asset_path(path)).release(), 1, 16, 0));
    if (!font_) error_ = TTF_GetError();
  } catch (const std::exception& e) {
    error_ = e.what();
  }
}

FontGlyphs::~FontGlyphs() {
  font_.reset();  // before the library goes
  if (started_) TTF_Quit();
}

std::string FontGlyphs::missing(const std::string& utf8) const {
  std::u32string lacking;
  if (!font_) return {};
  for (char32_t c : decode_utf8(utf8)) {
    if (c < 0x20 || c == 0x7f) continue;  // control characters are not drawn
    // Only lacking characters are remembered; this check keeps a repeated one from being listed
    // twice.
    if (lacking.find(c) != std::u32string::npos) continue;
    if (!TTF_GlyphIsProvided32(font_.get(), static_cast<Uint32>(c))) lacking += c;
  }
  std::string out;
  for (char32_t c : lacking) out += encode_utf8(c);
  return out;
}

std::u32string decode_utf8(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the sequence length; 0 marks a stray continuation byte or an
    // impossible lead.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits: for C3 A9, 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t c = len == 1 ? b : b & (0x7f >> len);
    bool good = true;
    for (int k = 1; k < len; ++k) {
      auto n = static_cast<unsigned char>(s[i + k]);
      if ((n >> 6) != 2) good = false;
      c = (c << 6) | (n & 0x3f);
    }
    if (!good) {
      out += U'\uFFFD';
      // Skips one byte, not len, so a valid character right after a broken lead is still decoded.
      ++i;
      continue;
    }
    out += c;
    i += len;
  }
  return out;
}

std::string encode_utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xc0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xe0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
  return out;
}

}  // namespace eng
