/*
 * Renders strings to white textures and keeps them for reuse, along with the open font faces they
 * need. get(), measure(), covers() and line_height() all obtain their face from font(), which
 * finds, resizes or opens one; get() then hands the finished texture to the shared TextureCache
 * and remembers its id under the string and style. trim() has to be called with the same frame
 * counter as get(), since age is the difference between the two.
 */
#include "engine/render/text.hpp"
#include "engine/io/content_stream.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/textures.hpp"

namespace eng {
namespace {

int ttf_align(TextAlign a) {
  switch (a) {
    case TextAlign::Center:
      return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlign::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    default:
      return TTF_WRAPPED_ALIGN_LEFT;
  }
}

// Starts with one line, so "a\n" gives two, the second empty; '\r' is dropped, so "\r\n" counts as
// a single break.
std::vector<std::string> split_lines(const std::string& s) {
  std::vector<std::string> lines(1);
  for (char c : s) {
    if (c == '\n')
      lines.emplace_back();
    else if (c != '\r')
      lines.back() += c;
  }
  return lines;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, TextureCache& textures)
    : renderer_(renderer), textures_(textures) {
  // When this fails, font() returns nullptr for every path, so the other methods give empty
  // results instead of calling into the library.
  ttf_ok_ = TTF_Init() == 0;
  if (!ttf_ok_) Log::error(std::string("the text library cannot start: ") + TTF_GetError());
}

TextCache::~TextCache() {
  // The textures are owned by the TextureCache, which outlives the strings, so they have to be
  // handed back explicitly.
  for (auto& [key, c] : strings_) textures_.release(c.image.texture);
  fonts_.clear();  // before the library goes
  if (ttf_ok_) TTF_Quit();
}

// The returned face stays owned by fonts_. Use it before the next call to font(): that call may
// set the same face to another size or close it.
TTF_Font* TextCache::font(const std::string& path, int size) {
  if (!ttf_ok_ || failed_.count(path)) return nullptr;
  // Clamped before the search, so sizes 0 and 1 share one face.
  size = std::clamp(size, 1, 1024);
  std::vector<OpenFont>& faces = fonts_[path];
  ++uses_;
  for (OpenFont& f : faces)
    if (f.size == size) {
      f.last_use = uses_;
      return f.font.get();
    }
  // A text that grows or shrinks (a panel popping in) asks for a new size every
  // frame: the least recently used face of the file takes the size instead of a
  // face being opened for each (a face of a big CJK font holds a few hundred KB).
  if (faces.size() >= kFacesPerFont) {
    OpenFont& lru = *std::min_element(faces.begin(), faces.end(), [](const OpenFont& a, const OpenFont& b) {
      return a.last_use < b.last_use;
    });
    if (TTF_SetFontSize(lru.font.get(), size) == 0) {
      lru.size = size;
      lru.last_use = uses_;
      return lru.font.get();
    }
    faces.erase(faces.begin() + (&lru - faces.data()));  // opened again below at the new size
  }
  std::string full = resolve_asset_path(path);
  // The font reads its file for as long as it is open; it closes it.
  FontPtr f;
  try {
    f.reset(TTF_OpenFontIndexRW(files::open_content(full).release(), 1, size, 0));
  } catch (const std::exception& e) {
    // Puts the reading error where TTF_GetError() finds it, so the log line below tells the real
    // cause for both kinds of failure.
    TTF_SetError("%s", e.what());
  }
  if (!f) {
    // The test at the top now turns this path away at any size, which keeps the error to one log
    // line.
    failed_.insert(path);
    Log::error("font " + full + " cannot be opened (" + TTF_GetError() +
               "); texts in it are not drawn. scripts/setup installs the default font "
               "(fonts-wqy-microhei)");
    return nullptr;
  }
  faces.push_back({std::move(f), size, uses_});
  return faces.back().font.get();
}

bool TextCache::font_ok(const std::string& path) { return font(path, 16) != nullptr; }

int TextCache::line_height(const TextStyle& style) {
  auto* f = font(font_path(style), style.size);
  return f ? TTF_FontLineSkip(f) : 0;
}

bool TextCache::covers(const TextStyle& style, const std::string& utf8) {
  auto* f = font(font_path(style), style.size);
  if (!f) return false;
  // Decodes UTF-8 by hand: SDL_ttf asks per code point.
  for (size_t i = 0; i < utf8.size();) {
    auto c = static_cast<unsigned char>(utf8[i]);
    // The lead byte's high bits give the length, 0 marking an invalid lead. For E4 B8 AD, E4 >> 4
    // is 14, so three bytes; the mask 0x0F leaves 4, and two rounds of six bits build 0x4E2D.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > utf8.size()) return false;
    Uint32 cp = len == 1 ? c : (c & (0xFF >> (len + 1)));
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += len;
    // Line breaks are laid out, not drawn, so a font needs no glyph for them.
    if (cp == '\n' || cp == '\r') continue;
    if (!TTF_GlyphIsProvided32(f, cp)) return false;
  }
  return true;
}

Vec2 TextCache::measure(const TextStyle& style, const std::string& utf8) {
  auto* f = font(font_path(style), style.size);
  if (!f || utf8.empty()) return {};
  if (style.wrap_width > 0) {
    // SDL_ttf has no size query for wrapped text: lay it out the way drawing will.
    SurfacePtr s(TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), SDL_Color{255, 255, 255, 255},
                                                style.wrap_width));
    if (!s) return {};
    return {static_cast<float>(s->w), static_cast<float>(s->h)};
  }
  auto lines = split_lines(utf8);
  int widest = 0;
  for (auto& line : lines) {
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
  }
  // Empty lines add height but no width: "ab\n\ncd" is three line skips tall.
  return {static_cast<float>(widest), static_cast<float>(TTF_FontLineSkip(f) * lines.size())};
}

TextImage TextCache::get(const TextStyle& style, const std::string& utf8, uint32_t frame) {
  if (utf8.empty()) return {};
  const std::string& path = font_path(style);
  int wrap = std::max(0, style.wrap_width);
  StringKey key{path, style.size, static_cast<int>(style.align), wrap, utf8};
  if (auto it = strings_.find(key); it != strings_.end()) {
    // The TextureCache can drop a texture while its string is still listed here; such an entry is
    // discarded and rendered again.
    if (textures_.valid(it->second.image.texture)) {
      it->second.last_used = frame;
      return it->second.image;
    }
    strings_.erase(it);
  }
  auto* f = font(path, style.size);
  if (!f) return {};
  // Alignment is a setting of the face, which strings of other alignments share, so it is set
  // before each rendering.
  TTF_SetFontWrappedAlign(f, ttf_align(style.align));
  SurfacePtr s(
      TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), SDL_Color{255, 255, 255, 255}, wrap));
  if (!s) return {};  // e.g. only line breaks: nothing to draw
  TexturePtr t(SDL_CreateTextureFromSurface(renderer_, s.get()));
  TextImage img;
  img.width = s->w;
  img.height = s->h;
  if (!t) {
    Log::error(std::string("cannot make a text texture: ") + SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
  img.texture = textures_.add_single(std::move(t), img.width, img.height);
  // Failures are not stored, so the next request for the string tries again.
  if (img.texture == 0) return {};
  strings_[key] = {img, frame};
  return img;
}

void TextCache::trim(uint32_t frame, uint32_t keep_frames) {
  for (auto it = strings_.begin(); it != strings_.end();) {
    // Unsigned subtraction stays right when the frame counter wraps. With keep_frames 120 at frame
    // 200, a string last used at 80 stays and one from 79 goes.
    if (frame - it->second.last_used > keep_frames) {
      textures_.release(it->second.image.texture);
      it = strings_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
