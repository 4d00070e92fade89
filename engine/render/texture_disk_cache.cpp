/*
 * Keeps decoded images on disk so that an unchanged source file need not be decoded again. load()
 * reads and hashes the whole source, then asks read_entry() for pixels stored under the path's
 * hash; on a miss it decodes the bytes and write_entry() stores the result. An entry counts only
 * if its header matches the source's size and hash and its pixels match their own hash, so stale
 * or damaged entries simply lead to a new decode.
 */
#include "engine/render/texture_disk_cache.hpp"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>

#include "engine/io/content_files.hpp"

namespace eng {
namespace {

constexpr char kMagic[8] = {'S', 'C', 'P', 'I', 'X', 'E', 'L', 'S'};
// Entries of another version are refused and rewritten. Raise it when decoding starts to give
// different pixels, since the source hash would still match the old ones.
constexpr uint32_t kVersion = 1;
// Bounds what a header can make the reader allocate: 16384 x 16384 texels of 4 bytes is 1 GiB.
constexpr int kMaxSide = 16384;

// The entry's header, stored as it is in memory (the cache never leaves the machine
// that wrote it, so byte order and layout are this build's).
struct Header {
  char magic[8];
  uint32_t version;
  uint32_t width, height;
  // Fills bytes 20 to 23, so the 64-bit fields start at 24 without hidden padding.
  uint32_t reserved;
  uint64_t source_size;
  uint64_t source_hash;
  uint64_t pixel_hash;
};
static_assert(sizeof(Header) == 48);

// The finishing step of MurmurHash3: each operation is reversible, so different inputs never meet
// here, and high bits reach the low ones.
uint64_t mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

struct FileClose {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<std::FILE, FileClose>;

}  // namespace

uint64_t hash_bytes(const void* data, size_t size, uint64_t seed) {
  const auto* p = static_cast<const uint8_t*>(data);
  // The length is part of the starting state, so inputs that differ only in trailing zero bytes
  // start apart.
  uint64_t a = seed ^ 0x9E3779B97F4A7C15ULL ^ (size * 0x2545F4914F6CDD1DULL);
  uint64_t b = 0x6A09E667F3BCC909ULL;
  size_t i = 0;
  // Two lanes of eight bytes each: a multiply per word, so it runs at memory speed.
  for (; i + 16 <= size; i += 16) {
    uint64_t w0, w1;
    // memcpy because the data need not be aligned for 64-bit reads.
    std::memcpy(&w0, p + i, 8);
    std::memcpy(&w1, p + i + 8, 8);
    a = (a ^ w0) * 0x9E3779B97F4A7C15ULL;
    a ^= a >> 29;
    b = (b ^ w1) * 0xC2B2AE3D27D4EB4FULL;
    b ^= b >> 31;
  }
  uint64_t tail = 0;
  for (size_t k = 0; i < size; ++i, ++k) tail |= static_cast<uint64_t>(p[i]) << (8 * (k & 7));
  return mix(a ^ mix(b ^ tail));
}

// Needs just the first 24 bytes: 8 of signature, 4 of chunk length, "IHDR", then width and height.
// The outputs are left untouched on failure.
bool png_header_size(const uint8_t* b, size_t size, int& width, int& height) {
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < 24 || std::memcmp(b, sig, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0)
    return false;
  // PNG stores numbers high byte first: 00 00 02 00 is 512.
  auto be32 = [](const uint8_t* q) {
    return (uint32_t(q[0]) << 24) | (uint32_t(q[1]) << 16) | (uint32_t(q[2]) << 8) | q[3];
  };
  uint32_t w = be32(b + 16), h = be32(b + 20);
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

std::string TextureDiskCache::entry_path(const std::string& full_path) const {
  // No folder means no caching: load() skips both reading and writing on an empty path.
  if (folder_.empty()) return {};
  char name[32];
  // Named by the path alone, so an edited image replaces its own entry instead of leaving the old
  // one behind.
  std::snprintf(name, sizeof name, "%016llx.pixels",
                static_cast<unsigned long long>(hash_bytes(full_path.data(), full_path.size())));
  return (std::filesystem::path(folder_) / name).string();
}

bool TextureDiskCache::read_entry(const std::string& file, uint64_t source_size,
                                  uint64_t source_hash, PixelImage& out) const {
  FilePtr f(std::fopen(file.c_str(), "rb"));
  if (!f) return false;
  Header h{};
  if (std::fread(&h, sizeof h, 1, f.get()) != 1) return false;
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.version != kVersion ||
      h.source_size != source_size || h.source_hash != source_hash || h.width == 0 ||
      h.height == 0 || h.width > kMaxSide || h.height > kMaxSide)
    return false;
  const size_t count = static_cast<size_t>(h.width) * h.height;
  std::vector<uint32_t> px(count);
  if (std::fread(px.data(), 4, count, f.get()) != count) return false;
  if (std::fgetc(f.get()) != EOF) return false;  // longer than its header says
  if (hash_bytes(px.data(), count * 4) != h.pixel_hash) return false;
  // Set only after every check has passed, so a refused entry leaves out as it was.
  out.width = static_cast<int>(h.width);
  out.height = static_cast<int>(h.height);
  out.argb = std::move(px);
  return true;
}

bool TextureDiskCache::write_entry(const std::string& file, uint64_t source_size,
                                   uint64_t source_hash, const PixelImage& image) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A failure here is not tested, as opening the file below then fails as well.
  fs::create_directories(folder_, ec);
  // A name of its own, so runs writing the same entry at once never mix their bytes.
  static std::atomic<uint32_t> counter{0};
  thread_local std::mt19937 entropy{std::random_device{}()};
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".tmp%08x%04x", static_cast<unsigned>(entropy()),
                static_cast<unsigned>(counter.fetch_add(1) & 0xFFFF));
  std::string tmp = file + suffix;
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.version = kVersion;
  // The image must hold exactly width x height texels, or read_entry() will refuse the entry for
  // its length.
  h.width = static_cast<uint32_t>(image.width);
  h.height = static_cast<uint32_t>(image.height);
  h.source_size = source_size;
  h.source_hash = source_hash;
  h.pixel_hash = hash_bytes(image.argb.data(), image.argb.size() * 4);
  bool ok = false;
  {
    FilePtr f(std::fopen(tmp.c_str(), "wb"));
    ok = f && std::fwrite(&h, sizeof h, 1, f.get()) == 1 &&
         std::fwrite(image.argb.data(), 4, image.argb.size(), f.get()) == image.argb.size();
    // Buffered bytes may fail to reach the disk only at closing, so that result counts too;
    // release() keeps FileClose from closing twice.
    if (f && std::fclose(f.release()) != 0) ok = false;
  }
  if (ok) {
    // Readers open only the final name, so they never meet a half-written entry.
    fs::rename(tmp, file, ec);
    ok = !ec;
  }
  if (!ok) {
    fs::remove(tmp, ec);
    write_failed_ = true;  // said by whoever asks (workers do not log)
  }
  return ok;
}

bool TextureDiskCache::load(const std::string& full_path, PixelImage& out, std::string& error) {
  std::string bytes;
  try {
    bytes = files::read_content(full_path);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  const uint64_t source_hash = hash_bytes(bytes.data(), bytes.size());
  const std::string entry = entry_path(full_path);
  if (!entry.empty() && read_entry(entry, bytes.size(), source_hash, out)) {
    ++hits_;
    return true;
  }
  if (!decode_image(bytes.data(), bytes.size(), out, &error)) return false;
  ++decoded_;
  // A failed write does not fail the load: the pixels are already in out.
  if (!entry.empty() && write_entry(entry, bytes.size(), source_hash, out)) ++written_;
  return true;
}

}  // namespace eng
