// Font coverage without a renderer: which characters of a text a font file
// lacks, as the content check reports them.
#include "engine/render/font_glyphs.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/text.hpp"

using eng::FontGlyphs;

namespace {
const std::string kSubset = std::string(GAME_SOURCE_DIR) + "/assets/fonts/game_subset.ttf";
}

TEST(FontGlyphs, NamesEachLackingCharacterOnceInOrder) {
  FontGlyphs subset(kSubset);
  ASSERT_TRUE(subset.ok()) << subset.error();
  struct Case {
    std::string text, lacking;
  } cases[] = {
      {"星核,启动！", ""},          // CJK and full-width punctuation of the subset
      {"\n[stack trace]：\t", ""},  // control characters are never drawn
      {"龘a龘😀b", "龘😀"},           // each once, first-seen order, outside the BMP too
      {std::string("ok\xff") + "x", "\xEF\xBF\xBD"},  // a broken byte counts as U+FFFD
  };
  for (auto& c : cases) EXPECT_EQ(subset.missing(c.text), c.lacking) << c.text;
  // Two fonts at once share the text library; closing one leaves the other working.
  {
    FontGlyphs full(eng::kDefaultFontPath);
    ASSERT_TRUE(full.ok()) << full.error();
    EXPECT_EQ(full.missing("龘"), "");
  }
  EXPECT_EQ(subset.missing("龘"), "龘");
}

TEST(FontGlyphs, AMissingFileIsNotOkAndSaysWhy) {
  FontGlyphs none(std::string(GAME_SOURCE_DIR) + "/assets/fonts/none.ttf");
  EXPECT_FALSE(none.ok());
  EXPECT_FALSE(none.error().empty());
  EXPECT_EQ(none.missing("abc"), "");
}
