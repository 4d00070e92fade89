#pragma once
// Textures by path, packed into atlas pages so a room draws in few texture
// switches. A TextureId names a region of a page; it stays valid until its
// page is dropped, which happens only in the sweep after a scene change for
// pages the new scene did not draw. Holders check valid() (one array look-up)
// and look the path up again when it fails.
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_item.hpp"
#include "engine/render/sdl_handles.hpp"
#include "engine/render/shelf_packer.hpp"
#include "engine/render/texture_disk_cache.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {

// "assets/textures/x.png" and other relative paths are relative to the
// project folder, the parent of the content folder (data/); absolute paths
// stay as they are.
std::string resolve_asset_path(const std::string& path);

class TextureCache {
 public:
  struct Stats {
    int pages = 0;     // atlas pages and single textures, the white page included
    int textures = 0;  // live regions
    size_t bytes = 0;  // pixel memory of all pages
  };
  // Where a region lies on its page, for drawing.
  struct Region {
    SDL_Texture* texture;  // the page's, which owns it
    int page;
    float u0, v0, u1, v1;
    int width, height;  // pixels of the image itself
    bool opaque = false;  // every pixel has full alpha: drawn without blending where it can be
  };

  // Page size is clamped to what the renderer can hold.
  TextureCache(SDL_Renderer* renderer, int page_size = 512);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Loads a PNG (once per path); 0 when it cannot be read (logged once).
  // Decoded images come from the disk cache when it has them unchanged.
  TextureId load(const std::string& path);
  // The pixel size of what load(path) gives, without loading it: from the
  // loaded image, else from the file's header (so a sprite out of view needs
  // no pixels). False when the header says nothing (not a PNG, missing).
  bool image_size(const std::string& path, int& width, int& height);
  // Starts decoding these images on worker threads (a start-up that knows
  // what its first frame will draw); load() then only uploads them.
  void prefetch(const std::vector<std::string>& paths);
  // The paths of the images loaded now, for such a list.
  std::vector<std::string> loaded_paths() const;
  // Decoded images on disk; its folder starts as files::cache_path()/textures.
  TextureDiskCache& disk_cache() { return disk_; }
  // Adds pixels made in code (32-bit ARGB, rows top-down) under a name that
  // load() then finds; replaces nothing if the name exists.
  TextureId add_pixels(const std::string& name, int w, int h, const uint32_t* argb);
  // Registers a texture made elsewhere (text); the cache owns it from now on.
  TextureId add_single(TexturePtr texture, int w, int h);
  void release(TextureId id);  // single textures only (atlas regions go with their page)

  bool valid(TextureId id) const { return entry(id) != nullptr; }
  // Pixel size of the image; (0, 0) for an invalid id.
  int width(TextureId id) const;
  int height(TextureId id) const;
  // For drawing; nullptr for an invalid id. Marks the region used in this frame.
  const Region* use(TextureId id, uint32_t frame);
  // The white texel of a page, or of the white page when that page has none.
  bool white_on(int page, float& u, float& v) const;
  const Region& white() const { return white_; }

  // After a scene change: drops atlas pages and loaded single textures not
  // used since that frame, and forgets failed loads (tried again).
  void sweep(uint32_t unused_before);
  // During play: drops pages of loaded images not used since that frame (a
  // room left behind); they load again, from the disk cache, when drawn.
  // Returns how many pages went.
  int evict(uint32_t unused_before);
  // Counts pages dropped so far: whoever keeps ids without checking them
  // each use looks them up again when it changes.
  uint64_t drops() const { return drops_; }
  Stats stats() const;

 private:
  struct Entry {
    std::string path;  // empty for text
    Region region;
    uint32_t last_used = 0;
    uint16_t generation = 0;
    bool alive = false;
  };
  struct Page {
    TexturePtr texture;
    int width = 0, height = 0;
    std::unique_ptr<ShelfPacker> packer;  // atlas pages only
    float white_u = -1, white_v = -1;     // negative: no white block
    uint32_t last_used = 0;
    bool swept = false;  // dropped; kept as a slot so page numbers do not move
  };

  const Entry* entry(TextureId id) const;
  TextureId make_entry(const std::string& path, const Region& r);
  TextureId add_surface(const std::string& path, SDL_Surface* argb);
  int new_atlas_page();
  void free_page(int page);

  SDL_Renderer* renderer_;
  bool software_;  // pages are plain memory, written in place
  int page_size_;
  std::vector<Entry> entries_;
  std::vector<uint32_t> free_entries_;
  std::vector<Page> pages_;
  uint32_t last_frame_ = 0;
  uint64_t drops_ = 0;
  bool write_failure_reported_ = false;  // the latest frame use() saw: new pages count as used in it
  std::unordered_map<std::string, TextureId> by_path_;  // look-up only; 0 = failed before
  // Sizes read from file headers; {0, 0} = the header could not be read.
  std::unordered_map<std::string, std::pair<int, int>> header_sizes_;
  TextureDiskCache disk_;
  // Images being decoded ahead (declared after disk_: their workers use it).
  struct Decoded {
    PixelImage image;
    std::string error;  // empty when the image is there
  };
  std::unordered_map<std::string, std::future<Decoded>> prefetched_;
  std::vector<std::future<void>> workers_;
  Region white_{};
};

}  // namespace eng
