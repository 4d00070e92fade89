// Text: CJK glyphs from the default font, the string cache, and a missing
// font as an error in the log rather than a crash.
#include <map>
#include <string>

#include "engine/core/log.hpp"
#include "engine/render/text_renderer.hpp"
#include "render_fixture.hpp"

using namespace eng;
using render_test::near_color;

namespace {

int count_errors_containing(const std::string& part) {
  int n = 0;
  for (auto& e : Log::captured())
    if (e.level == LogLevel::Error && e.message.find(part) != std::string::npos) ++n;
  return n;
}

}  // namespace

class Text : public render_test::RenderTest {};

TEST_F(Text, CjkTextDrawsGlyphsInItsColour) {
  start(1280, 720);
  camera();
  const std::string words = "街头扑克 你好";
  EXPECT_TRUE(renderer->text_cache().covers({}, words)) << "the default font has the CJK glyphs";
  auto* go = world().create("sign");
  auto* t = go->add_component<TextRenderer>();
  t->text = words;
  t->font_size = 72;
  t->color = {0, 1, 0, 1};
  PixelImage img = draw();
  ASSERT_EQ(renderer->stats().items, 1);
  TextImage ti = renderer->text({"", 72}, words);
  ASSERT_NE(ti.texture, 0u);
  EXPECT_GT(ti.width, 6 * 60) << "six wide glyphs and a space";
  // The text's box on screen: glyph pixels are green (the tint), the rest the background.
  Camera* cam = Camera::main();
  float w = ti.width / t->pixels_per_unit, h = ti.height / t->pixels_per_unit;
  Vec3 lo = cam->world_to_screen_point({-w / 2, -h / 2, 0}),
       hi = cam->world_to_screen_point({w / 2, h / 2, 0});
  // Every pixel lies between the background and full green: glyph coverage
  // blends the tint over what is behind, nothing else is drawn.
  int bg_r = static_cast<int>(kBackground.r * 255 + 0.5f),
      bg_g = static_cast<int>(kBackground.g * 255 + 0.5f);
  int bg_b = static_cast<int>(kBackground.b * 255 + 0.5f);
  int glyph = 0, other = 0;
  for (int y = static_cast<int>(720 - hi.y); y < static_cast<int>(720 - lo.y); ++y)
    for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
      auto p = img.rgba(x, y);
      float cover = (p.g - bg_g) / (255.0f - bg_g);
      bool blend = cover >= -0.02f && cover <= 1.02f && std::abs(p.r - bg_r * (1 - cover)) < 6 &&
                   std::abs(p.b - bg_b * (1 - cover)) < 6;
      if (!blend) ++other;
      if (cover > 0.9f) ++glyph;
    }
  EXPECT_GT(glyph, 3000);
  EXPECT_EQ(other, 0) << "nothing but green glyphs blended over the background";
  EXPECT_TRUE(near_color(at_world(img, {0, 2}), kBackground));
}

TEST_F(Text, StringsAreCachedByFontSizeAlignmentAndText) {
  start();
  TextCache& cache = renderer->text_cache();
  TextImage a = renderer->text({"", 32}, "Street Cards");
  TextImage again = renderer->text({"", 32}, "Street Cards");
  TextImage bigger = renderer->text({"", 48}, "Street Cards");
  TextImage centred = renderer->text({"", 32, TextAlign::Center}, "Street Cards");
  EXPECT_NE(a.texture, 0u);
  EXPECT_EQ(again.texture, a.texture) << "colour is a tint, so a colour change reuses it too";
  EXPECT_NE(bigger.texture, a.texture);
  EXPECT_GT(bigger.width, a.width);
  EXPECT_NE(centred.texture, a.texture);
  EXPECT_EQ(cache.cached_strings(), 3u);
  // Line breaks: two lines are two line heights tall; measuring agrees with drawing.
  TextImage two = renderer->text({"", 32}, "Street\nCards");
  int line = cache.line_height({"", 32});
  EXPECT_NEAR(two.height, 2 * line, 2);
  Vec2 m = renderer->measure_text({"", 32}, "Street\nCards");
  EXPECT_NEAR(m.x, two.width, 2);
  EXPECT_NEAR(m.y, two.height, 2);
  EXPECT_EQ(renderer->text({"", 32}, "").texture, 0u) << "empty text has no texture";
  // Strings not asked for in a while are freed; their ids stop being valid.
  renderer->text({"", 32}, "kept");
  for (int i = 0; i < 130; ++i) {
    renderer->render();
    renderer->text({"", 32}, "kept");
  }
  EXPECT_FALSE(renderer->textures().valid(a.texture));
  EXPECT_NE(renderer->text({"", 32}, "kept").texture, 0u);
  EXPECT_EQ(cache.cached_strings(), 1u);
}

TEST_F(Text, ATextThroughManySizesGetsEachSizeAsAFreshlyOpenedFontWould) {
  // A panel popping in asks for a new pixel size every frame; the font's open
  // faces are reused for new sizes, and each size must still come out as it
  // does from a font opened at that size.
  start();
  TextCache& cache = renderer->text_cache();
  const std::string words = "Street 街头";
  struct Seen {
    int width, height, line;
    Vec2 measured;
  };
  auto look = [&](int size) {
    TextImage t = renderer->text({"", size}, words);
    return Seen{t.width, t.height, cache.line_height({"", size}), renderer->measure_text({"", size}, words)};
  };
  auto expect_same = [&](int size, const Seen& want) {
    Seen got = look(size);
    EXPECT_EQ(got.width, want.width) << "size " << size;
    EXPECT_EQ(got.height, want.height) << "size " << size;
    EXPECT_EQ(got.line, want.line) << "size " << size;
    EXPECT_EQ(got.measured.x, want.measured.x) << "size " << size;
    EXPECT_EQ(got.measured.y, want.measured.y) << "size " << size;
  };
  // The first sizes asked for are opened fresh.
  const int first[] = {40, 12, 33, 20, 27, 16, 48, 24};
  std::map<int, Seen> fresh;
  for (int size : first) fresh[size] = look(size);
  // Many more sizes take the faces over, growing and shrinking.
  std::map<int, Seen> later;
  for (int size = 10; size <= 60; size += 3) later[size] = look(size);
  for (int size = 59; size >= 11; size -= 4) later[size] = look(size);
  // Whichever face serves a size now, it draws it as before.
  for (int size : first) expect_same(size, fresh[size]);
  for (auto& [size, seen] : later) expect_same(size, seen);
  EXPECT_LT(look(12).height, look(48).height);
}

TEST_F(Text, WrappedTextBreaksAtItsWidthInEnglishAndChinese) {
  start();
  TextCache& cache = renderer->text_cache();
  const int line = cache.line_height({"", 24});
  const char* texts[] = {"Wrapping: this paragraph wraps at the width it is given.",
                         "高刷模式：一百二十赫兹，快到只剩残影，中文没有空格也要换行"};
  for (const char* t : texts) {
    TextImage one_line = renderer->text({"", 24}, t);
    TextImage wrapped = renderer->text({"", 24, TextAlign::Left, 200}, t);
    ASSERT_NE(wrapped.texture, 0u) << t;
    EXPECT_NE(wrapped.texture, one_line.texture) << "the wrap width is part of the cache key";
    EXPECT_GT(one_line.width, 400) << t;
    EXPECT_LE(wrapped.width, 200) << t;
    EXPECT_GE(wrapped.height, 3 * line - 2) << t << ": the lines it needs";
    Vec2 m = renderer->measure_text({"", 24, TextAlign::Left, 200}, t);
    EXPECT_EQ(m.x, wrapped.width) << t << ": measuring lays it out the same way";
    EXPECT_EQ(m.y, wrapped.height) << t;
  }
}

TEST_F(Text, MissingFontIsAnErrorInTheLogNotACrash) {
  RenderSettings s;
  s.font = "/nonexistent/fonts/no-such-font.ttf";
  start(640, 360, s);
  EXPECT_EQ(count_errors_containing("no-such-font.ttf"), 1) << "said at start-up";
  camera();
  auto* t = world().create("sign")->add_component<TextRenderer>();
  t->text = "你好";
  sprite("box", {0, 0, 0}, {1, 0, 0, 1});
  PixelImage img;
  for (int i = 0; i < 3; ++i) img = draw();
  EXPECT_EQ(renderer->stats().items, 1) << "the text is left out, the sprite is drawn";
  EXPECT_TRUE(near_color(at_world(img, {0, 0}), {1, 0, 0}));
  EXPECT_EQ(renderer->text({}, "你好").texture, 0u);
  EXPECT_EQ(renderer->measure_text({}, "你好").x, 0);
  EXPECT_FALSE(renderer->text_cache().covers({}, "a"));
  EXPECT_EQ(count_errors_containing("no-such-font.ttf"), 1) << "once, not every frame";
  // Another font given per text still works beside the missing default.
  TextImage other = renderer->text({kDefaultFontPath, 24}, "ok");
  EXPECT_NE(other.texture, 0u);
}
