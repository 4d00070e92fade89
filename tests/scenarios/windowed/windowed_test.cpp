// The game in a real window on a real X server (Xvfb): a real mouse click
// (xdotool) on the menu's start button begins the fight. Skipped, loudly,
// only when Xvfb cannot start here.
#include <gtest/gtest.h>

#if defined(__unix__)
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/test_world.hpp"

extern char** environ;

namespace {

using testing_support::read_file;

using namespace std::chrono_literals;

pid_t spawn(const std::vector<std::string>& args) {
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

void stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(20ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// The first line a command prints, or "" when it fails.
std::string first_line(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    if (fgets(buf, sizeof buf, p)) out = buf;
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

template <class F>
bool wait_for(F&& ready, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (ready()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return ready();
}

class Windowed : public testing_support::WorldTest {
 protected:
  void TearDown() override {
    stop(game_);
    stop(xvfb_);
    WorldTest::TearDown();
  }
  pid_t xvfb_ = -1, game_ = -1;
};

TEST_F(Windowed, ARealClickOnStartBeginsTheFight) {
  int display = 70 + static_cast<int>(getpid() % 200);
  std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
  xvfb_ = spawn({"Xvfb", ":" + std::to_string(display), "-screen", "0", "1280x720x24", "-nolisten", "tcp"});
  if (xvfb_ <= 0 || !wait_for([&] { return std::filesystem::exists(socket); }, 5000ms)) {
    std::fprintf(stderr, "\n*** SKIPPED: Xvfb could not start on display :%d (is the xvfb package "
                         "installed? scripts/setup installs it) ***\n\n", display);
    GTEST_SKIP() << "Xvfb could not start on display :" << display;
  }
  setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  std::string log = temp_dir() + "/run.log";
  game_ = spawn({testing_support::game_binary(), "--frames", "3600", "--mute", "--log", log,
                 "--data-dir", temp_dir() + "/data"});
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_GT(game_, 0);

  std::string window;
  ASSERT_TRUE(wait_for([&] {
    window = first_line("xdotool search --onlyvisible --name 'Street Cards' 2>/dev/null");
    return !window.empty();
  }, 30000ms)) << "no game window appeared\n" << read_file(log);
  // Generous deadlines: under the sanitizers on a loaded machine the first
  // frames come slowly (the test ends as soon as the fight begins). A click
  // that comes before the menu takes clicks is lost, so it clicks again every
  // few seconds until the menu starts the game.
  // The start button's centre in the 1280x720 window (pixels from the top left).
  std::string click = "xdotool mousemove --window " + window + " 973 165 click 1";
  bool started = false;
  for (int attempt = 0; attempt < 15 && !started; ++attempt) {
    std::this_thread::sleep_for(500ms);  // the menu's first frames
    ASSERT_EQ(std::system(click.c_str()), 0) << click;
    started = wait_for([&] { return read_file(log).find("start Game") != std::string::npos; }, 3000ms);
  }
  ASSERT_TRUE(started) << "the menu did not start the game\n" << read_file(log);

  EXPECT_TRUE(wait_for([&] { return read_file(log).find("第一关,") != std::string::npos; }, 45000ms))
      << "the fight did not begin\n" << read_file(log);
  std::string text = read_file(log);
  EXPECT_NE(text.find("start Game"), std::string::npos) << text;
  EXPECT_LT(text.find("start Game"), text.find("第一关,"));
}

}  // namespace
#endif
