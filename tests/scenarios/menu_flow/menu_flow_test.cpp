// A whole round through the shipped executable, with no --scene: the game
// opens on the main menu, starts the fight, pauses, turns the music down,
// resumes, is beaten, retries, goes back to the menu and starts again. Once
// with the keyboard only, once with the pad only, once with touches only.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/run_game.hpp"
#include "tests/support/test_world.hpp"

namespace {

using testing_support::read_file;

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

struct Round {
  const char* script;
  bool touch;
  const char* music;  // the stored music volume after the pause panel
};

class MenuFlow : public testing_support::WorldTest, public ::testing::WithParamInterface<Round> {};

TEST_P(MenuFlow, ARoundFromTheMenuAndBack) {
  const Round& r = GetParam();
  std::string log = temp_dir() + "/run.log";
  std::string data = temp_dir() + "/data";
  std::vector<std::string> args = {"--headless", "--frames", "2490", "--log", log, "--data-dir", data,
                                   "--input",
                                   GAME_SOURCE_DIR "/tests/scenarios/menu_flow/" + std::string(r.script)};
  if (r.touch) args.push_back("--touch");
  auto run = testing_support::run_game(args);
  ASSERT_EQ(run.code, 0) << run.output;
  std::string text = read_file(log);

  // The steps in their order: menu start, pause, defeat, pause, menu start.
  size_t at = 0;
  for (const char* step : {"start Game", "open Pause", "dead_3", "open Pause", "start Game"}) {
    size_t next = text.find(step, at);
    ASSERT_NE(next, std::string::npos) << "missing, or out of order: " << step << "\n" << text;
    at = next + 1;
  }
  EXPECT_EQ(count(text, "start Game"), 2) << "started from the menu twice";
  EXPECT_EQ(count(text, "第一关,"), 3) << "the first fight, the retry, the fight started from the menu";
  EXPECT_EQ(count(text, "dead_3"), 1);
  EXPECT_EQ(count(text, "[Error]") + count(text, "[Exception]"), 0) << text;
  std::string save = read_file(data + "/AchiveData");
  EXPECT_NE(save.find(std::string("\"Bgm_Volume\":") + r.music), std::string::npos) << save;
  EXPECT_NE(save.find("\"Sxf_Volume\":1.0"), std::string::npos) << save;
}

INSTANTIATE_TEST_SUITE_P(Inputs, MenuFlow,
                         ::testing::Values(Round{"keyboard.input", false, "0.69"},
                                           Round{"pad.input", false, "0.69"},
                                           Round{"touch.input", true, "0.5"}),
                         [](const auto& info) {
                           std::string s = info.param.script;
                           return s.substr(0, s.find('.'));
                         });

}  // namespace
