// The list of what a scene's first frame needed, kept in the cache folder:
// it comes back as written, and a list altered by hand gives only plain paths
// inside the content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/app/startup_list.hpp"
#include "engine/io/files.hpp"

using namespace eng;
namespace fs = std::filesystem;

class StartupListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random number keeps test processes running at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("startup_list_test_" + std::to_string(std::random_device{}()));
    files::set_cache_path(dir.string());
  }
  void TearDown() override {
    // The cache path outlives the test, so it is cleared. With the error_code, remove_all does not
    // throw when the folder cannot be removed.
    files::set_cache_path({});
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

TEST_F(StartupListTest, WhatIsWrittenComesBackAndBadLinesAreDropped) {
  StartupList list{{"skeletons/a.json", "skeletons/b.json"}, {"assets/textures/x.png"}};
  write_startup_list("Game", list);
  StartupList back = read_startup_list("Game");
  EXPECT_EQ(back.skeletons, list.skeletons);
  EXPECT_EQ(back.textures, list.textures);
  // A scene with no list yet reads as an empty one.
  EXPECT_TRUE(read_startup_list("Other").textures.empty());

  // The temporary stream closes at the end of this statement, so the text is on disk before it is
  // read. The startup folder exists already because the write above made it.
  std::ofstream(dir / "startup" / "Game.txt", std::ios::trunc)
      << "texture /etc/passwd\n"
         "texture ../../secret.png\n"
         "skeleton \n"
         "garbage\n"
         "sound assets/audio/x.ogg\n"
         "texture assets/textures/kept.png\n";
  back = read_startup_list("Game");
  EXPECT_TRUE(back.skeletons.empty());
  EXPECT_EQ(back.textures, std::vector<std::string>{"assets/textures/kept.png"});
}

TEST_F(StartupListTest, NothingIsKeptWithoutACacheFolderOrForABadSceneName) {
  write_startup_list("../escape", {{"skeletons/a.json"}, {}});
  EXPECT_FALSE(fs::exists(dir / "escape.txt"));
  // Checks one folder further up as well, in case the name were joined straight onto the cache
  // folder.
  EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.txt"));
  files::set_cache_path({});
  write_startup_list("Game", {{"skeletons/a.json"}, {}});
  EXPECT_TRUE(read_startup_list("Game").skeletons.empty());
  // Looks in the earlier cache folder, which must not be used once the path is cleared.
  EXPECT_FALSE(fs::exists(dir / "startup" / "Game.txt"));
}
