// The decoded-texture cache on disk: an entry gives back exactly the source's
// pixels, is rebuilt when the source changes, and a damaged entry is ignored
// (the source is decoded again and the entry rewritten). Sprites out of view
// load nothing until they come into view, and then draw the image's pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "engine/core/log.hpp"
#include "engine/render/texture_disk_cache.hpp"
#include "render_fixture.hpp"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A folder of its own under the temporary folder, removed at the end.
struct TempFolder {
  fs::path path;
  TempFolder() {
    path = fs::temp_directory_path() /
           ("texture_disk_cache_test_" + std::to_string(std::random_device{}()));
    fs::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// An image with every alpha and colour value mixed, so any changed byte shows.
PixelImage pattern(int w, int h, uint32_t seed) {
  PixelImage img;
  img.width = w;
  img.height = h;
  std::mt19937 rng(seed);
  img.argb.resize(static_cast<size_t>(w) * h);
  for (auto& p : img.argb) p = rng() | 0x01000000u;  // no fully clear pixel (PNG may drop its colour)
  return img;
}

std::string write_source(const fs::path& file, const PixelImage& img) {
  std::string why;
  EXPECT_TRUE(write_png(file.string(), img, &why)) << why;
  return file.string();
}

void rewrite_bytes(const std::string& file, const std::function<void(std::string&)>& change) {
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  change(bytes);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

TEST(TextureDiskCache, AnEntryGivesBackTheSourcesPixelsAndIsRebuiltWhenTheSourceChanges) {
  TempFolder tmp;
  TextureDiskCache cache((tmp.path / "cache").string());
  const PixelImage first = pattern(37, 23, 1);
  const std::string source = write_source(tmp.path / "image.png", first);
  PixelImage decoded, reference;
  std::string why;
  ASSERT_TRUE(read_png(source, reference, &why)) << why;

  ASSERT_TRUE(cache.load(source, decoded, why)) << why;
  EXPECT_EQ(cache.stats().decoded, 1);
  EXPECT_EQ(cache.stats().written, 1);
  EXPECT_TRUE(fs::exists(cache.entry_path(source)));
  PixelImage cached;
  ASSERT_TRUE(cache.load(source, cached, why)) << why;
  EXPECT_EQ(cache.stats().hits, 1) << "the second load reads the entry";
  for (const PixelImage* img : {&decoded, &cached}) {
    EXPECT_EQ(img->width, 37);
    EXPECT_EQ(img->height, 23);
    EXPECT_EQ(img->argb, reference.argb) << "the same pixels as a plain decode";
  }

  // The same name with other pixels (and even the same size): the entry is stale.
  const PixelImage second = pattern(37, 23, 2);
  write_source(tmp.path / "image.png", second);
  ASSERT_TRUE(read_png(source, reference, &why)) << why;
  PixelImage after;
  ASSERT_TRUE(cache.load(source, after, why)) << why;
  EXPECT_EQ(after.argb, reference.argb) << "the changed source, not the old entry";
  EXPECT_EQ(cache.stats().decoded, 2);
  ASSERT_TRUE(cache.load(source, after, why)) << why;
  EXPECT_EQ(cache.stats().hits, 2) << "the rebuilt entry is used from then on";
  EXPECT_EQ(after.argb, reference.argb);
}

TEST(TextureDiskCache, ADamagedEntryIsIgnoredAndWrittenAgain) {
  struct Damage {
    const char* what;
    std::function<void(std::string&)> change;
  };
  const Damage cases[] = {
      {"empty", [](std::string& b) { b.clear(); }},
      {"cut short", [](std::string& b) { b.resize(b.size() / 2); }},
      {"header only", [](std::string& b) { b.resize(48); }},
      {"a pixel byte changed", [](std::string& b) { b[b.size() - 7] ^= 0x40; }},
      {"the header's size changed", [](std::string& b) { b[12] ^= 0x01; }},
      {"bytes after the pixels", [](std::string& b) { b += "tail"; }},
      {"not an entry at all", [](std::string& b) { b.assign(b.size(), 'x'); }},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    TempFolder tmp;
    TextureDiskCache cache((tmp.path / "cache").string());
    const std::string source = write_source(tmp.path / "image.png", pattern(20, 11, 7));
    PixelImage reference, img;
    std::string why;
    ASSERT_TRUE(read_png(source, reference, &why)) << why;
    ASSERT_TRUE(cache.load(source, img, why)) << why;
    rewrite_bytes(cache.entry_path(source), d.change);

    ASSERT_TRUE(cache.load(source, img, why)) << why;
    EXPECT_EQ(cache.stats().hits, 0) << "the damaged entry is not used";
    EXPECT_EQ(img.argb, reference.argb) << "the pixels come from the source";
    EXPECT_EQ(cache.stats().written, 2) << "and the entry is written again";
    ASSERT_TRUE(cache.load(source, img, why)) << why;
    EXPECT_EQ(cache.stats().hits, 1);
    EXPECT_EQ(img.argb, reference.argb);
  }
}

TEST(TextureDiskCache, SourcesThatCannotBeReadFailWithTheReasonAndWriteNothing) {
  TempFolder tmp;
  TextureDiskCache cache((tmp.path / "cache").string());
  const std::string missing = (tmp.path / "none.png").string();
  const std::string not_png = (tmp.path / "text.png").string();
  std::ofstream(not_png) << "not an image";
  for (const std::string& source : {missing, not_png}) {
    PixelImage img;
    std::string why;
    EXPECT_FALSE(cache.load(source, img, why)) << source;
    EXPECT_FALSE(why.empty()) << source;
    EXPECT_FALSE(fs::exists(cache.entry_path(source))) << source;
  }
  // A folder that cannot be made (a file stands in the way): images still load.
  std::ofstream(tmp.path / "blocked") << "a file";
  TextureDiskCache blocked((tmp.path / "blocked" / "cache").string());
  {
    const std::string source = write_source(tmp.path / "ok.png", pattern(6, 5, 9));
    PixelImage img;
    std::string why;
    EXPECT_TRUE(blocked.load(source, img, why)) << why;
    EXPECT_EQ(img.width, 6);
    EXPECT_TRUE(blocked.write_failed());
    EXPECT_EQ(blocked.stats().written, 0);
  }
  // Without a folder nothing is kept, and images still load.
  TextureDiskCache off;
  const std::string source = write_source(tmp.path / "image.png", pattern(5, 4, 3));
  PixelImage img;
  std::string why;
  EXPECT_TRUE(off.load(source, img, why)) << why;
  EXPECT_TRUE(off.load(source, img, why)) << why;
  EXPECT_EQ(off.stats().hits, 0);
  EXPECT_EQ(off.stats().written, 0);
}

TEST(TextureDiskCache, PngHeaderSizeReadsOnlyARealHeader) {
  TempFolder tmp;
  const std::string source = write_source(tmp.path / "image.png", pattern(321, 7, 4));
  std::string bytes;
  {
    std::ifstream in(source, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  auto size_of = [](const std::string& b, int& w, int& h) {
    return png_header_size(reinterpret_cast<const uint8_t*>(b.data()), b.size(), w, h);
  };
  int w = 0, h = 0;
  ASSERT_TRUE(size_of(bytes, w, h));
  EXPECT_EQ(w, 321);
  EXPECT_EQ(h, 7);
  std::string bad_signature = bytes, short_bytes = bytes.substr(0, 20), zero_width = bytes;
  bad_signature[1] = 'Q';
  zero_width[16] = zero_width[17] = zero_width[18] = zero_width[19] = 0;
  for (const std::string* b : {&bad_signature, &short_bytes, &zero_width})
    EXPECT_FALSE(size_of(*b, w, h));
}

class TexturesOnFirstUse : public render_test::RenderTest {};

// A sprite out of view knows its size from the file's header and loads no
// pixels; the frame it comes into view draws it with the image's own pixels.
TEST_F(TexturesOnFirstUse, ASpriteOutOfViewLoadsWhenItComesIntoView) {
  start(640, 360);
  camera({0, 0, -10}, 5);
  const char* card = "assets/textures/demo/card.png";
  auto* go = world().create("card");
  go->transform().set_position({100, 0, 0});
  auto* s = go->add_component<SpriteRenderer>();
  s->texture = card;
  s->size = {0, 0};         // the image's own size...
  s->pixels_per_unit = 36;  // ...at 36 pixels a unit, as this view has: one texel a pixel
  draw();
  EXPECT_EQ(renderer->textures().stats().textures, 0) << "nothing decoded for a sprite out of view";
  EXPECT_NEAR(s->effective_size().x, 64.0f / 36, 1e-4) << "its size comes from the header";

  go->transform().set_position({0, 0, 0});
  PixelImage frame = draw();
  EXPECT_EQ(renderer->textures().stats().textures, 1);
  PixelImage source;
  std::string why;
  ASSERT_TRUE(read_png(resolve_asset_path(card), source, &why)) << why;
  // The sprite's centre sits on the screen's centre: compare texels around it.
  int hits = 0;
  for (int dy = -20; dy <= 20; dy += 5)
    for (int dx = -20; dx <= 20; dx += 5) {
      auto want = source.rgba(source.width / 2 + dx, source.height / 2 + dy);
      auto got = frame.rgba(frame.width / 2 + dx, frame.height / 2 + dy);
      if (want.a < 255) continue;  // blended with the background
      ++hits;
      EXPECT_NEAR(got.r, want.r, 2) << dx << "," << dy;
      EXPECT_NEAR(got.g, want.g, 2) << dx << "," << dy;
      EXPECT_NEAR(got.b, want.b, 2) << dx << "," << dy;
    }
  EXPECT_GT(hits, 10);
}

// An image not drawn for a few seconds gives its page back; when it is in view
// again it loads again and draws the same pixels.
TEST_F(TexturesOnFirstUse, AnImageLeftBehindIsDroppedAndComesBackTheSame) {
  start(320, 180);
  camera({0, 0, -10}, 5);
  auto* go = world().create("card");
  auto* s = go->add_component<SpriteRenderer>();
  s->texture = "assets/textures/demo/card.png";
  s->size = {0, 0};
  s->pixels_per_unit = 18;
  const PixelImage before = draw();
  EXPECT_EQ(renderer->textures().stats().textures, 1);
  const uint64_t drops = renderer->textures().drops();

  go->transform().set_position({100, 0, 0});
  for (int i = 0; i < 300; ++i) draw();
  EXPECT_EQ(renderer->textures().stats().textures, 0) << "the page went while it was not drawn";
  EXPECT_GT(renderer->textures().drops(), drops);

  go->transform().set_position({0, 0, 0});
  const PixelImage after = draw();
  EXPECT_EQ(renderer->textures().stats().textures, 1);
  EXPECT_EQ(after.argb, before.argb) << "the frame that needs it has it, with the same pixels";
}
