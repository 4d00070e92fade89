// The shipped bot run under each difficulty, read from the settings file of
// its data folder: 普通 plays exactly as a run with no settings file, the
// other two change the fight.
#include <gtest/gtest.h>

#include <regex>

#include "tests/support/run_game.hpp"
#include "tests/support/test_world.hpp"

namespace {

#if defined(__unix__) || defined(__APPLE__)
class DifficultyDigest : public testing_support::WorldTest {
 protected:
  // The digest line of the bot's run; settings: the settings file's text, or none.
  std::string digest(const std::string& folder, const char* settings) {
    std::string dir = temp_dir() + "/" + folder;
    if (settings) testing_support::write_file(dir + "/Settings", settings);
    else std::filesystem::create_directories(dir);
    auto out = testing_support::run_game({"--headless", "--scene", "Game", "--bot", "--frames", "3000",
                                          "--seed", "1", "--digest", "--data-dir", dir});
    EXPECT_EQ(out.code, 0) << out.output;
    std::smatch m;
    std::regex line("digest frame=3000 [^\n]*");
    return std::regex_search(out.output, m, line) ? m.str() : "none: " + out.output;
  }
};

TEST_F(DifficultyDigest, NormalPlaysAsTheDefaultsAndTheOthersChangeTheFight) {
  std::string none = digest("none", nullptr);
  ASSERT_EQ(none.rfind("digest frame=3000", 0), 0u) << none;
  EXPECT_EQ(digest("normal", R"({"difficulty":"普通"})"), none);
  EXPECT_NE(digest("easy", R"({"difficulty":"简单"})"), none);
  EXPECT_NE(digest("hard", R"({"difficulty":"困难"})"), none);
}
#endif

}  // namespace
