#pragma once
// Decoded images kept on disk, so a start does not spend its time in PNG
// decoding. Each source image has one entry file: a small header (the source's
// size and a hash of its bytes, the image size, a hash of the pixels) and the
// 32-bit ARGB pixels as they go to a texture page.
//
// The source is always read (through the content door, so it works from an
// APK), hashed and compared with the entry: an edited image gets a new entry,
// whatever its file time says. An entry that is short, torn or altered fails
// its pixel hash and is ignored; the image is decoded from the source and the
// entry written again. Entries are written to a temporary file and renamed, so
// runs sharing the folder never read half an entry.
//
// The folder is the per-user cache folder (files::cache_path()/textures),
// never the content folders: those ship, and may be read-only (an APK, an
// installed game).
#include <atomic>
#include <cstdint>
#include <string>

#include "engine/render/image.hpp"

namespace eng {

// 64-bit hash of a byte range (fast, not cryptographic).
uint64_t hash_bytes(const void* data, size_t size, uint64_t seed = 0);

class TextureDiskCache {
 public:
  struct Stats {
    int hits = 0;     // images read from their entries
    int decoded = 0;  // images decoded from their sources
    int written = 0;  // entries (re)written
  };
  // An empty folder keeps nothing on disk: every image is decoded.
  explicit TextureDiskCache(std::string folder = {}) : folder_(std::move(folder)) {}

  // The image of a content file (its full path): from its entry when that
  // matches the source, else decoded (and the entry rewritten). False, with
  // the reason, when the source cannot be read or decoded. Safe to call from
  // several threads at once.
  bool load(const std::string& full_path, PixelImage& out, std::string& error);
  // The entry file of a source (for tests and tools).
  std::string entry_path(const std::string& full_path) const;
  const std::string& folder() const { return folder_; }
  void set_folder(std::string folder) { folder_ = std::move(folder); }
  Stats stats() const { return {hits_.load(), decoded_.load(), written_.load()}; }
  // True once an entry could not be written (a full or read-only disk).
  bool write_failed() const { return write_failed_.load(); }

 private:
  bool read_entry(const std::string& file, uint64_t source_size, uint64_t source_hash,
                  PixelImage& out) const;
  bool write_entry(const std::string& file, uint64_t source_size, uint64_t source_hash,
                   const PixelImage& image);

  std::string folder_;
  std::atomic<int> hits_{0}, decoded_{0}, written_{0};
  std::atomic<bool> write_failed_{false};
};

// Width and height from a PNG's header (its first 24 bytes), without decoding
// it; false when the bytes are not a PNG header.
bool png_header_size(const uint8_t* bytes, size_t size, int& width, int& height);

}  // namespace eng
