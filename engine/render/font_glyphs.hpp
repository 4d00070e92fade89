#pragma once
// Which characters a font file can draw, without a renderer or a window: lets
// a content check prove that the font subset the game ships covers every text
// it shows (a missing glyph draws as a box on a phone without system fonts).
#include <string>

#include "engine/render/sdl_handles.hpp"

namespace eng {

class FontGlyphs {
 public:
  // A font file path (absolute, or as the text components take it).
  explicit FontGlyphs(const std::string& path);
  ~FontGlyphs();
  FontGlyphs(const FontGlyphs&) = delete;
  FontGlyphs& operator=(const FontGlyphs&) = delete;

  bool ok() const { return font_ != nullptr; }
  // Why the font could not be opened; empty when ok().
  const std::string& error() const { return error_; }
  // The distinct characters of the UTF-8 text the font has no glyph for, in
  // first-seen order, as UTF-8. Line breaks, tabs and other control characters
  // are never drawn, so they are skipped; a byte that is not valid UTF-8 counts
  // as U+FFFD. Empty when every character is there (or the font is not ok()).
  std::string missing(const std::string& utf8) const;

 private:
  FontPtr font_;
  bool started_ = false;  // this object holds one reference to the text library
  std::string error_;
};

// Splits UTF-8 into code points; an invalid byte becomes U+FFFD.
std::u32string decode_utf8(const std::string& utf8);
std::string encode_utf8(char32_t c);

}  // namespace eng
