// The settings file: what is set comes back after a restart, a file the game
// cannot use gives the defaults and is kept whole as a copy and reported, and
// the save's own file is left alone.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/core/Archidata_system.hpp"
#include "game/core/Settings.hpp"
#include "tests/game/core/core_fixture.hpp"

namespace {

using testing_support::read_file;
using testing_support::write_file;

class SettingsFile : public testing_support::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Settings::current() = Settings();
    path = temp_dir() + "/Settings";
  }
  void TearDown() override {
    Settings::current() = Settings();
    CoreTest::TearDown();
  }
  // A new run of the game: the settings in memory are gone, the file is read.
  void restart_game() {
    restart();
    Settings::current() = Settings();
    Settings::Load_current();
  }
  std::string path;
};

TEST_F(SettingsFile, WhatIsSetSurvivesARestart) {
  Settings& s = Settings::current();
  s.language = "en";
  s.screen_shake = false;
  s.hit_stop = false;
  s.reduced_flashes = true;
  s.show_fps = false;
  s.difficulty = Difficulty::困难;
  s.fullscreen = true;
  s.vsync = false;
  s.window_width = 1600;
  s.window_height = 900;
  s.keys["attack"] = "U";
  s.pad["run"] = "a";
  s.touch_scale = 1.2f;
  s.touch_opacity = 0.6f;
  s.touch_positions["Attack"] = {0.875f, 0.25f};
  s.vibration = false;
  std::string written = to_save_text(s);
  ASSERT_TRUE(Settings::Save_current());
  restart_game();
  EXPECT_EQ(to_save_text(Settings::current()), written);
  EXPECT_TRUE(Settings::last_damage().empty());
  EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
  EXPECT_FALSE(std::filesystem::exists(temp_dir() + "/AchiveData")) << "the save is another file";
}

TEST_F(SettingsFile, AMissingFileGivesTheDefaultsAndWritesThem) {
  Settings::Load_current();
  EXPECT_EQ(to_save_text(Settings::current()), to_save_text(Settings()));
  EXPECT_EQ(read_file(path), to_save_text(Settings()));
  EXPECT_TRUE(Settings::last_damage().empty());
  EXPECT_FALSE(testing_support::log_has("damaged", eng::LogLevel::Warning));
}

TEST_F(SettingsFile, ADamagedFileFallsBackToDefaultsIsKeptAsACopyAndReported) {
  const std::pair<const char*, std::string> damaged[] = {
      {"cut short", R"({"language":"en","screen_sh)"},
      {"empty", ""},
      {"not an object", R"(["en"])"},
      {"unknown language", R"({"language":"fr"})"},
      {"flag as a number", R"({"screen_shake":0})"},
      {"unknown difficulty", R"({"difficulty":"地狱"})"},
      {"window of one number", R"({"window":[1280]})"},
      {"binding not a name", R"({"keys":{"attack":7}})"},
      {"touch position not a pair", R"({"touch_positions":{"Attack":"left"}})"},
      {"too big to be settings", R"({"language":")" + std::string(1 << 20, 'a') + "\"}"},
  };
  for (auto& [what, text] : damaged) {
    SCOPED_TRACE(what);
    restart();
    std::filesystem::remove(path + ".damaged");
    eng::Log::clear_captured();
    write_file(path, text);
    Settings::current().language = "en";  // what a running game had; the file rules
    Settings::Load_current();
    EXPECT_EQ(to_save_text(Settings::current()), to_save_text(Settings()));
    EXPECT_EQ(read_file(path), to_save_text(Settings())) << "the defaults took its place";
    EXPECT_EQ(read_file(path + ".damaged"), text) << "the player's file, as it was";
    EXPECT_FALSE(Settings::last_damage().empty()) << "the panel tells the player";
    EXPECT_TRUE(testing_support::log_has("settings: the file was damaged", eng::LogLevel::Warning));
    EXPECT_FALSE(testing_support::log_has("", eng::LogLevel::Error));
  }
}

// An older file without the newer fields keeps what it has; values outside
// their range are brought into it.
TEST_F(SettingsFile, MissingFieldsTakeTheirDefaultsAndRangesHold) {
  write_file(path, R"({"language":"en","touch_scale":9,"touch_opacity":0,"window":[10,99999]})");
  Settings::Load_current();
  const Settings& s = Settings::current();
  EXPECT_EQ(s.language, "en");
  EXPECT_TRUE(s.screen_shake);
  EXPECT_TRUE(s.show_fps);
  EXPECT_EQ(s.difficulty, Difficulty::普通);
  EXPECT_FLOAT_EQ(s.touch_scale, 1.6f);
  EXPECT_FLOAT_EQ(s.touch_opacity, 0.2f);
  EXPECT_EQ(s.window_width, 320);
  EXPECT_EQ(s.window_height, 16384);
  EXPECT_TRUE(Settings::last_damage().empty());
}

// 普通 is the game as tuned; the other two move damage and pauses both ways.
TEST(Difficulty, NormalKeepsEveryValueAndTheOthersScaleBothWays) {
  Settings s;
  for (int base : {1, 5, 10, 20, 37}) {
    s.difficulty = Difficulty::普通;
    EXPECT_EQ(s.enemy_damage(base), base);
    EXPECT_EQ(s.enemy_cooldown(base * 0.1f), base * 0.1f);
    s.difficulty = Difficulty::简单;
    EXPECT_LE(s.enemy_damage(base), base);
    EXPECT_GE(s.enemy_damage(base), 1) << "a blow still hurts";
    EXPECT_GT(s.enemy_cooldown(base * 0.1f), base * 0.1f);
    s.difficulty = Difficulty::困难;
    EXPECT_GT(s.enemy_damage(base), base);
    EXPECT_LT(s.enemy_cooldown(base * 0.1f), base * 0.1f);
  }
}

}  // namespace
