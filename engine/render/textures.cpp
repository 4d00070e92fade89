/*
 * Turns image files and pixels made in code into regions of SDL textures and hands out ids for
 * them. load() takes pixels from a prefetch worker or the disk cache, add_surface() copies them
 * into an atlas page or a page of their own, and make_entry() ties name, region and id together.
 * use() stamps entry and page with the frame number; evict(), also run at the end of sweep(),
 * drops pages with old stamps through free_page(), which makes their ids invalid. The workers only
 * decode: they touch neither the maps nor the pages nor the entries, which have no lock.
 */
#include "engine/render/textures.hpp"
#include "engine/io/content_stream.hpp"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/io/files.hpp"

namespace eng {
namespace {

constexpr int kPad = 2;         // extruded border around each atlas image (no bleeding)
constexpr int kWhiteBlock = 8;  // white square at the corner of every atlas page
// An id holds the entry's position plus one in its low 20 bits and the generation above them.
// entries_[4] at generation 3 gives 3 * 1048576 + 5 = 3145733.
constexpr uint32_t kIndexBits = 20;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;

bool is_software(SDL_Renderer* r) {
  SDL_RendererInfo info;
  // A failed query counts as not software, so pages are then static and filled through
  // SDL_UpdateTexture.
  return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// On the software renderer a page is made streaming: it is a plain surface
// there either way, and a streaming one lets the renderer's own pixel filling
// read its texels (no copy). Elsewhere streaming would keep a second copy.
TexturePtr create_page(SDL_Renderer* r, bool software, int w, int h) {
  TexturePtr t(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888,
                                 software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                 w, h));
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
  return t;
}

// Writes a rectangle of a page: fill(row, y) writes row y (rect.w pixels).
// A software page is filled in place (its texels are plain memory, so there
// is no staging copy); other pages take the rows through SDL_UpdateTexture.
template <class Fill>
void write_rect(SDL_Texture* t, bool in_place, const SDL_Rect& rect, Fill fill) {
  void* data = nullptr;
  int pitch = 0;
  // A lock does not promise the old pixels, so fill has to write each pixel of the rectangle. If
  // the lock fails, the staging copy below does the work instead.
  if (in_place && SDL_LockTexture(t, &rect, &data, &pitch) == 0) {
    // The pitch is in bytes and may be larger than rect.w * 4, so rows are found by byte offset,
    // not by pixel count.
    for (int y = 0; y < rect.h; ++y)
      fill(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(data) + static_cast<size_t>(y) * pitch), y);
    SDL_UnlockTexture(t);
    return;
  }
  std::vector<uint32_t> px(static_cast<size_t>(rect.w) * rect.h);
  for (int y = 0; y < rect.h; ++y) fill(px.data() + static_cast<size_t>(y) * rect.w, y);
  SDL_UpdateTexture(t, &rect, px.data(), rect.w * 4);
}

}  // namespace

std::string resolve_asset_path(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path p(path);
  // With the content folder /game/data, "assets/a.png" becomes /game/assets/a.png. Without a
  // content folder there is nothing to resolve against and the path is returned as it came.
  if (p.is_absolute() || files::data_path().empty()) return path;
  return (fs::path(files::data_path()).parent_path() / p).lexically_normal().string();
}

TextureCache::TextureCache(SDL_Renderer* renderer, int page_size)
    : renderer_(renderer), software_(is_software(renderer)), page_size_(page_size) {
  // Set before prefetch() can start a worker, because the workers read the folder without a lock.
  if (!files::cache_path().empty()) disk_.set_folder(files::join(files::cache_path(), "textures"));
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    // A reported maximum of 0 is taken as no limit and leaves the requested size alone.
    if (info.max_texture_width > 0) page_size_ = std::min(page_size_, info.max_texture_width);
    if (info.max_texture_height > 0) page_size_ = std::min(page_size_, info.max_texture_height);
  }
  // Page 0: a small white texture, for colour quads when the batch's page has no white block.
  Page white;
  white.width = white.height = kWhiteBlock;
  white.texture = create_page(renderer_, software_, kWhiteBlock, kWhiteBlock);
  if (white.texture)
    write_rect(white.texture.get(), software_, {0, 0, kWhiteBlock, kWhiteBlock},
               [](uint32_t* row, int) { std::fill_n(row, kWhiteBlock, 0xFFFFFFFFu); });
  // The middle of the texture, as far as possible from its edges.
  white.white_u = white.white_v = 0.5f;
  // Has to be the first page: white_ keeps a raw pointer to its texture, and release(), evict()
  // and free_page() all rely on number 0 to leave it in place.
  pages_.push_back(std::move(white));
  white_ = {pages_[0].texture.get(), 0, 0, 0, 1, 1, kWhiteBlock, kWhiteBlock};
}

TextureCache::~TextureCache() {
  // The workers reach disk_ through this, so they must have ended before the members are
  // destroyed.
  for (auto& w : workers_) w.wait();
}

void TextureCache::prefetch(const std::vector<std::string>& paths) {
  using Job = std::pair<std::string, std::promise<Decoded>>;
  // Shared with the workers, so the list and its promises live until the last of them is done. It
  // is filled completely before the first worker starts and does not grow afterwards.
  auto jobs = std::make_shared<std::vector<Job>>();
  for (const std::string& path : paths) {
    // Skips loaded images, failed ones (stored as 0) and repeats within the list. The key is the
    // path as given, the same one load() looks up.
    if (by_path_.count(path) || prefetched_.count(path)) continue;
    jobs->emplace_back(resolve_asset_path(path), std::promise<Decoded>());
    prefetched_[path] = jobs->back().second.get_future();
  }
  if (jobs->empty()) return;
  // The next job to take. The atomic increment gives each index to one worker only, so no two of
  // them set the same promise.
  auto next = std::make_shared<std::atomic<size_t>>(0);
  constexpr size_t kMaxWorkers = 2;
  for (size_t i = 0; i < std::min(kMaxWorkers, jobs->size()); ++i)
    workers_.push_back(std::async(std::launch::async, [this, jobs, next] {
      for (size_t k; (k = (*next)++) < jobs->size();) {
        Decoded d;
        // An empty error means success to load(), so a failure without a reason gets a placeholder
        // text.
        if (!disk_.load((*jobs)[k].first, d.image, d.error) && d.error.empty()) d.error = "?";
        (*jobs)[k].second.set_value(std::move(d));
      }
    }));
}

std::vector<std::string> TextureCache::loaded_paths() const {
  std::vector<std::string> out;
  for (const Entry& e : entries_)
    if (e.alive && !e.path.empty() && by_path_.count(e.path)) out.push_back(e.path);
  return out;
}

const TextureCache::Entry* TextureCache::entry(TextureId id) const {
  uint32_t index = id & kIndexMask;
  // Index 0 is reserved, which makes id 0 invalid at all times. The generation test below rejects
  // an old id whose entry has since been given to another image.
  if (index == 0 || index > entries_.size()) return nullptr;
  const Entry& e = entries_[index - 1];
  if (!e.alive || e.generation != (id >> kIndexBits)) return nullptr;
  return &e;
}

int TextureCache::width(TextureId id) const {
  const Entry* e = entry(id);
  return e ? e->region.width : 0;
}

int TextureCache::height(TextureId id) const {
  const Entry* e = entry(id);
  return e ? e->region.height : 0;
}

const TextureCache::Region* TextureCache::use(TextureId id, uint32_t frame) {
  const Entry* ce = entry(id);
  if (!ce) return nullptr;
  // entry() gives a const pointer; the id has just been checked, so its index can be used
  // directly.
  Entry& e = entries_[(id & kIndexMask) - 1];
  e.last_used = frame;
  pages_[e.region.page].last_used = frame;
  // New pages start with this stamp. With a stamp of 0 a page made before its first draw would
  // look long unused to evict().
  last_frame_ = std::max(last_frame_, frame);
  return &e.region;
}

bool TextureCache::white_on(int page, float& u, float& v) const {
  // Pages without a white block keep white_u at -1. On false, u and v are left untouched.
  if (page < 0 || page >= static_cast<int>(pages_.size()) || pages_[page].white_u < 0) return false;
  const Page& p = pages_[page];
  u = p.white_u;
  v = p.white_v;
  return true;
}

TextureId TextureCache::make_entry(const std::string& path, const Region& r) {
  uint32_t index;
  // A freed entry is used again before the list grows. It keeps the generation that free_page()
  // raised, so ids of its former image do not match the new one.
  if (!free_entries_.empty()) {
    index = free_entries_.back();
    free_entries_.pop_back();
  } else {
    entries_.emplace_back();
    index = static_cast<uint32_t>(entries_.size());
    // The position must fit the index bits, so at most 1048575 entries can exist; the one just
    // added is taken back.
    if (index > kIndexMask) {
      entries_.pop_back();
      Log::error("too many textures at once");
      return 0;
    }
  }
  Entry& e = entries_[index - 1];
  e.path = path;
  e.region = r;
  e.last_used = 0;
  e.alive = true;
  return (static_cast<uint32_t>(e.generation) << kIndexBits) | index;
}

int TextureCache::new_atlas_page() {
  Page p;
  p.width = p.height = page_size_;
  p.texture = create_page(renderer_, software_, page_size_, page_size_);
  if (!p.texture) {
    Log::error(std::string("cannot create a texture page: ") + SDL_GetError());
    return -1;
  }
  // A fresh texture's pixels are undefined, except on the software renderer, whose
  // surfaces start cleared (SDL clears every surface it makes): there only the white
  // block in the corner is written, elsewhere the whole page.
  const int clear = software_ ? kWhiteBlock : page_size_;
  write_rect(p.texture.get(), software_, {0, 0, clear, clear}, [clear](uint32_t* row, int y) {
    std::fill_n(row, clear, 0u);
    if (y < kWhiteBlock) std::fill_n(row, kWhiteBlock, 0xFFFFFFFFu);
  });
  p.packer = std::make_unique<ShelfPacker>(page_size_, page_size_);
  // Reserves the corner where the white block was written, before any image can be placed over it.
  // This relies on the packer giving its first spot at the top left.
  p.packer->place(kWhiteBlock, kWhiteBlock);
  // The centre of the block: 4 / 512 = 0.0078125 on a page of 512. Linear filtering there reads
  // white texels only.
  p.white_u = (kWhiteBlock / 2.0f) / page_size_;
  p.white_v = (kWhiteBlock / 2.0f) / page_size_;
  p.last_used = last_frame_;
  pages_.push_back(std::move(p));
  return static_cast<int>(pages_.size()) - 1;
}

namespace {

bool all_opaque(const SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by the surface's pitch in bytes. The pixels must be 32-bit ARGB, with alpha
    // in the top byte.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                        static_cast<size_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xFF) return false;
  }
  return true;
}

}  // namespace

TextureId TextureCache::add_surface(const std::string& path, SDL_Surface* s) {
  const int w = s->w, h = s->h;
  const bool opaque = all_opaque(s);
  const int pw = w + 2 * kPad, ph = h + 2 * kPad;
  // With pages of 512 the limit is 256 including the border, so an image up to 252 pixels wide and
  // high goes into an atlas and one of 253 gets its own texture.
  if (pw > page_size_ / 2 || ph > page_size_ / 2) {
    // Large images (backgrounds) get a texture of their own.
    TexturePtr t = create_page(renderer_, software_, w, h);
    if (!t) {
      Log::error("cannot create a texture for " + path + ": " + SDL_GetError());
      return 0;
    }
    write_rect(t.get(), software_, {0, 0, w, h}, [s, w](uint32_t* row, int y) {
      std::memcpy(row, static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                  static_cast<size_t>(w) * 4);
    });
    // Taken before the move below empties t; the region keeps this plain pointer while the page
    // owns the texture.
    SDL_Texture* raw = t.get();
    Page p;
    p.texture = std::move(t);
    p.width = w;
    p.height = h;
    p.last_used = last_frame_;
    pages_.push_back(std::move(p));
    int page = static_cast<int>(pages_.size()) - 1;
    return make_entry(path, {raw, page, 0, 0, 1, 1, w, h, opaque});
  }
  int page = -1;
  std::optional<ShelfPacker::Spot> spot;
  // Newest page first. A successful place() already reserves the spot, so the loop must stop there
  // or it would take room on a second page as well. Single textures have no packer and are passed
  // over.
  for (int i = static_cast<int>(pages_.size()) - 1; i >= 0 && !spot; --i) {
    if (pages_[i].packer && !pages_[i].swept && (spot = pages_[i].packer->place(pw, ph))) page = i;
  }
  if (!spot) {
    page = new_atlas_page();
    if (page < 0) return 0;
    spot = pages_[page].packer->place(pw, ph);
  }
  Page& p = pages_[page];
  // Copied with a border that repeats the edge pixels, so filtering at the edge
  // never picks up a neighbour's pixels.
  write_rect(p.texture.get(), software_, {spot->x, spot->y, pw, ph}, [s, w, h, pw](uint32_t* out, int y) {
    // Rows 0 and 1 repeat the image's first row, and the last two repeat its final row: for h =
    // 10, y = 13 gives 11, clamped to 9.
    const int sy = std::clamp(y - kPad, 0, h - 1);
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                        static_cast<size_t>(sy) * s->pitch);
    std::fill_n(out, kPad, row[0]);
    std::memcpy(out + kPad, row, static_cast<size_t>(w) * 4);
    std::fill_n(out + kPad + w, pw - kPad - w, row[w - 1]);
  });
  float fw = static_cast<float>(p.width), fh = static_cast<float>(p.height);
  // The region covers the image without its border. On a page of 512, a 100 pixel wide image at
  // spot x = 8 runs from 10 / 512 to 110 / 512.
  Region r{p.texture.get(),
           page,
           (spot->x + kPad) / fw,
           (spot->y + kPad) / fh,
           (spot->x + kPad + w) / fw,
           (spot->y + kPad + h) / fh,
           w,
           h,
           opaque};
  return make_entry(path, r);
}

TextureId TextureCache::load(const std::string& path) {
  if (auto it = by_path_.find(path); it != by_path_.end()) {
    // A stored 0 is an earlier failure and is returned without trying or logging again until
    // sweep() forgets it. An id whose page was dropped is erased and the image loaded anew.
    if (it->second == 0 || valid(it->second)) return it->second;
    by_path_.erase(it);
  }
  std::string full = resolve_asset_path(path);
  PixelImage image;
  std::string why;
  bool loaded = false;
  if (auto it = prefetched_.find(path); it != prefetched_.end()) {
    // get() can be called once per future, so the entry is removed right after.
    Decoded d = it->second.get();  // decoded ahead: at most the wait for what is left
    prefetched_.erase(it);
    image = std::move(d.image);
    why = std::move(d.error);
    loaded = why.empty();
  } else {
    loaded = disk_.load(full, image, why);
  }
  // A full or read-only disk costs speed, not pictures: said once.
  if (disk_.write_failed() && !write_failure_reported_) {
    write_failure_reported_ = true;
    Log::warning("the texture cache cannot be written in " + disk_.folder());
  }
  if (!loaded) {
    Log::error("texture " + path + " cannot be loaded (" + full + "): " + why);
    by_path_[path] = 0;
    return 0;
  }
  // The surface borrows the pixels of image instead of copying them. image is declared earlier, so
  // it outlives the surface, and add_surface() has copied the pixels to a texture before either
  // goes.
  SurfacePtr argb(SDL_CreateRGBSurfaceWithFormatFrom(image.argb.data(), image.width, image.height,
                                                     32, image.width * 4,
                                                     SDL_PIXELFORMAT_ARGB8888));
  if (!argb) {
    Log::error("texture " + path + " cannot be converted: " + SDL_GetError());
    by_path_[path] = 0;
    return 0;
  }
  TextureId id = add_surface(path, argb.get());
  // May store 0 when no texture or entry could be made; that counts as a failed load too.
  by_path_[path] = id;
  return id;
}

bool TextureCache::image_size(const std::string& path, int& width, int& height) {
  if (auto it = by_path_.find(path); it != by_path_.end() && valid(it->second)) {
    width = this->width(it->second);
    height = this->height(it->second);
    return true;
  }
  auto it = header_sizes_.find(path);
  if (it == header_sizes_.end()) {
    std::pair<int, int> size{0, 0};
    try {
      files::RWopsPtr rw = files::open_content(resolve_asset_path(path));
      uint8_t head[24];
      // A shorter file leaves the size at {0, 0}, which the return below reports as false.
      if (SDL_RWread(rw.get(), head, 1, sizeof head) == sizeof head)
        png_header_size(head, sizeof head, size.first, size.second);
    } catch (const std::exception&) {
      // load() says what is wrong with it when the sprite comes into view.
    }
    // Failures are kept as well, so a sprite asking each frame does not open the file each time.
    it = header_sizes_.emplace(path, size).first;
  }
  width = it->second.first;
  height = it->second.second;
  return width > 0;
}

TextureId TextureCache::add_pixels(const std::string& name, int w, int h, const uint32_t* argb) {
  // Unlike load(), a stored 0 does not end the call here: the pixels are at hand, so they replace
  // the failure.
  if (auto it = by_path_.find(name); it != by_path_.end() && valid(it->second)) return it->second;
  if (w <= 0 || h <= 0 || !argb) return 0;
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), w, h, 32, w * 4,
                                                  SDL_PIXELFORMAT_ARGB8888));
  if (!s) return 0;
  TextureId id = add_surface(name, s.get());
  by_path_[name] = id;
  return id;
}

TextureId TextureCache::add_single(TexturePtr texture, int w, int h) {
  SDL_Texture* raw = texture.get();
  Page p;
  p.texture = std::move(texture);
  p.width = w;
  p.height = h;
  pages_.push_back(std::move(p));
  int page = static_cast<int>(pages_.size()) - 1;
  // The empty path keeps the texture out of by_path_ and tells evict() to leave it alone.
  TextureId id = make_entry({}, {raw, page, 0, 0, 1, 1, w, h});
  // Without an entry nobody could release the page, so the texture is freed at once.
  if (id == 0) free_page(page);
  return id;
}

void TextureCache::free_page(int page) {
  ++drops_;
  Page& p = pages_[page];
  p.texture.reset();
  p.packer.reset();
  p.swept = true;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.alive || e.region.page != page) continue;
    e.alive = false;
    // Raised when the entry is freed, so ids still held elsewhere fail valid() from here on.
    ++e.generation;
    if (!e.path.empty()) by_path_.erase(e.path);
    free_entries_.push_back(static_cast<uint32_t>(i + 1));
  }
  // Slots of dropped pages at the end can go; earlier ones stay so page numbers hold.
  while (pages_.size() > 1 && pages_.back().swept) pages_.pop_back();
}

void TextureCache::release(TextureId id) {
  const Entry* e = entry(id);
  // Atlas pages are shared by several images and page 0 must stay, so both are ignored, as is an
  // id that is no longer valid.
  if (!e || pages_[e->region.page].packer || e->region.page == 0) return;
  free_page(e->region.page);
}

void TextureCache::sweep(uint32_t unused_before) {
  // Images decoded ahead for the last scene and never asked for are not kept.
  for (auto& w : workers_) w.wait();
  // The workers have no stop signal, so the wait above lasts until every queued image is decoded.
  workers_.clear();
  prefetched_.clear();
  // Failed loads are tried again in the next scene (the file may exist now).
  for (auto it = by_path_.begin(); it != by_path_.end();) {
    if (it->second == 0)
      it = by_path_.erase(it);
    else
      ++it;
  }
  evict(unused_before);
}

int TextureCache::evict(uint32_t unused_before) {
  int dropped = 0;
  for (int i = static_cast<int>(pages_.size()) - 1; i >= 1; --i) {
    // free_page() may remove several slots at the end. With pages 0 to 4 and 3 already swept,
    // dropping 4 removes both, and i = 3 no longer exists.
    if (i >= static_cast<int>(pages_.size())) continue;
    Page& p = pages_[i];
    if (p.swept || p.last_used >= unused_before) continue;
    // Text textures belong to the text cache, which frees them itself.
    bool loaded = p.packer != nullptr;
    // A large image has no packer but its entry has a path, which is what sets it apart from a
    // text texture.
    for (const Entry& e : entries_)
      if (e.alive && e.region.page == i && !e.path.empty()) loaded = true;
    if (!loaded) continue;
    free_page(i);
    ++dropped;
  }
  return dropped;
}

TextureCache::Stats TextureCache::stats() const {
  Stats s;
  for (const Page& p : pages_) {
    if (p.swept) continue;
    ++s.pages;
    // Four bytes per pixel: a page of 512 by 512 counts as 1048576 bytes.
    s.bytes += static_cast<size_t>(p.width) * p.height * 4;
  }
  for (const Entry& e : entries_) s.textures += e.alive ? 1 : 0;
  return s;
}

}  // namespace eng
