// The game executable run as a user would: headless scenes, the exit code,
// and flags it must refuse. Each run gets a scratch data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/run_game.hpp"
#include "tests/support/test_world.hpp"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing_support::Outcome;
using testing_support::run_game;

class GameProcess : public testing_support::WorldTest {
 protected:
  // Headless, with this test's scratch folder for the save file.
  std::vector<std::string> headless(std::vector<std::string> more) {
    std::vector<std::string> a{"--headless", "--data-dir", temp_dir() + "/data"};
    a.insert(a.end(), more.begin(), more.end());
    return a;
  }
};

TEST_F(GameProcess, RunsBothScenesHeadless) {
  Outcome fight = run_game(headless({"--scene", "Game", "--frames", "300"}));
  EXPECT_EQ(fight.code, 0) << fight.output;
  Outcome menu = run_game(headless({"--scene", "Main_Menu", "--frames", "30"}));
  EXPECT_EQ(menu.code, 0) << menu.output;
  // The menu's save manager wrote its first file into the folder it was given.
  EXPECT_TRUE(std::filesystem::exists(temp_dir() + "/data/AchiveData"));
}

// The last line of a headless run says how it ended, for scripts and CI.
TEST_F(GameProcess, AHeadlessRunEndsWithItsResultLine) {
  struct Case {
    std::vector<std::string> args;
    const char* line;  // a pattern: the room's name belongs to the level's data
  } cases[] = {
      {{"--scene", "Game", "--frames", "120"}, "result: none room=[^ -][^ ]* time=2.00 frames=120\n"},
      // Once the opening car has gone (2.5 s) the bot's phone stops the clock
      // for a moment: less game time than frames.
      {{"--scene", "Game", "--frames", "240", "--bot"},
       "result: none room=[^ -][^ ]* time=(2|3)\\.[0-9][0-9] frames=240\n"},
      {{"--scene", "Main_Menu", "--frames", "5"}, "result: none room=- time=0.00 frames=5\n"},
  };
  for (const Case& c : cases) {
    Outcome o = run_game(headless(c.args));
    EXPECT_EQ(o.code, 0) << o.output;
    std::string last = o.output.substr(o.output.rfind('\n', o.output.size() - 2) + 1);
    EXPECT_TRUE(std::regex_match(last, std::regex(c.line))) << o.output;
  }
}

// Without --data-dir a headless run saves into a scratch folder of its own
// and removes it: a bot never writes over the player's save.
TEST_F(GameProcess, AHeadlessRunWithoutADataFolderLeavesTheRealSaveAlone) {
  std::string home = temp_dir() + "/home";
  std::filesystem::create_directories(home);
  std::string tmp = temp_dir() + "/tmp";
  std::filesystem::create_directories(tmp);
  pid_t pid = fork();
  if (pid == 0) {
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/share").c_str(), 1);
    setenv("TMPDIR", tmp.c_str(), 1);
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    testing_support::exec_game({"--headless", "--scene", "Main_Menu", "--frames", "5"});
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(std::filesystem::is_empty(home)) << "nothing in the per-user folder";
  EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "the scratch folder is removed at the end";
}

TEST_F(GameProcess, AnUnknownSceneStopsWithAClearMessage) {
  Outcome o = run_game(headless({"--scene", "Nope", "--frames", "10"}));
  EXPECT_NE(o.code, 0);
  EXPECT_NE(o.output.find("no scene named \"Nope\""), std::string::npos) << o.output;
}

TEST_F(GameProcess, RefusesUnknownFlagsAndBadValues) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--fly"}, "unknown option \"--fly\""},
      {{"--frames", "ten"}, "--frames"},
      {{"--frames", "-3"}, "--frames"},
      {{"--frames"}, "--frames"},
      {{"--seed", "x1"}, "--seed"},
      {{"--digest-every", "0"}, "--digest-every"},
      {{"--digest-every"}, "--digest-every"},
      {{"--size", "1920"}, "--size"},
      {{"--size", "8x8"}, "--size"},
      {{"--size", "8193x1080"}, "8192"},
      {{"--size", "1920x100000"}, "8192"},
      {{"--scene", "../Game"}, "--scene"},
      {{"--screenshot", "12"}, "--screenshot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    Outcome o = run_game(headless(c.args));
    EXPECT_NE(o.code, 0);
    EXPECT_NE(o.output.find(c.says), std::string::npos) << o.output;
    EXPECT_FALSE(std::filesystem::exists(temp_dir() + "/data/AchiveData"))
        << "refused before running";
  }
  Outcome help = run_game({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
}

TEST_F(GameProcess, TwoRunsWithOneSeedPrintTheSameDigests) {
  auto args = headless({"--scene", "Game", "--frames", "180", "--digest", "--seed", "5"});
  Outcome a = run_game(args), b = run_game(args);
  EXPECT_EQ(a.code, 0);
  EXPECT_NE(a.output.find("digest frame=180"), std::string::npos) << a.output;
  EXPECT_EQ(a.output, b.output);
}

TEST_F(GameProcess, DigestsComeEveryNFramesAndWithTheirValuesWhenAsked) {
  Outcome o = run_game(headless({"--scene", "Game", "--frames", "6", "--digest-every", "2",
                                 "--digest-fields"}));
  ASSERT_EQ(o.code, 0) << o.output;
  std::regex digest("(^|\\n)digest frame=([0-9]+) ");
  std::vector<std::string> frames;
  for (auto it = std::sregex_iterator(o.output.begin(), o.output.end(), digest);
       it != std::sregex_iterator(); ++it)
    frames.push_back((*it)[2]);
  EXPECT_EQ(frames, (std::vector<std::string>{"2", "4", "6"})) << o.output;
  EXPECT_NE(o.output.find("\ndigest-field frame=6 scene=Game\n"), std::string::npos);
  EXPECT_NE(o.output.find("\ndigest-field frame=6 #1 "), std::string::npos) << "and its objects";
}

}  // namespace
#endif
