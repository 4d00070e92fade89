// Start-up: how long after the process starts the "Game" scene's first frame
// is drawn. Starts the game N times (headless, drawing at 1280x720) and reads
// the time the game logs with its first drawn frame ("first frame drawn X ms
// after start"), then prints the median, the fastest and the slowest, and the
// whole process's time to exit beside them.
//
//   ./build/release/bench/bench_startup [runs] [--cold] [--scene NAME] [--size WxH] [--game PATH]
//
// The runs share a texture cache folder of their own (XDG_CACHE_HOME), filled
// by one run that is not counted; --cold empties it before every run, which is
// what the very first start on a machine costs.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run {
  double first_frame_ms = -1;  // as the game logged it
  double process_ms = 0;       // spawn to exit, by this program's clock
};

std::string g_game = GAME_BINARY;

Run run_once(const std::string& scene, const std::string& size, const fs::path& cache,
             const fs::path& log) {
  std::vector<std::string> args = {g_game, "--headless", "--draw",  "--scene",
                                   scene,       "--frames",   "1",       "--size",
                                   size,        "--log",      log.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  auto t0 = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  Run r;
  r.process_ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  std::ifstream in(log);
  const std::string marker = "first frame drawn ";
  for (std::string line; std::getline(in, line);)
    if (auto at = line.find(marker); at != std::string::npos)
      r.first_frame_ms = std::atof(line.c_str() + at + marker.size());
  return r;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 10;
  bool cold = false;
  std::string scene = "Game", size = "1280x720";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--cold") cold = true;
    else if (a == "--scene" && i + 1 < argc) scene = argv[++i];
    else if (a == "--size" && i + 1 < argc) size = argv[++i];
    else if (a == "--game" && i + 1 < argc) g_game = argv[++i];  // another build, to compare
    else runs = std::max(1, std::atoi(argv[i]));
  }
  fs::path dir = fs::temp_directory_path() / ("bench_startup_" + std::to_string(getpid()));
  fs::path cache = dir / "cache", log = dir / "run.log";
  fs::create_directories(dir);
  if (!cold) run_once(scene, size, cache, log);  // fills the cache
  std::vector<double> first, whole;
  for (int i = 0; i < runs; ++i) {
    if (cold) fs::remove_all(cache);
    Run r = run_once(scene, size, cache, log);
    if (r.first_frame_ms < 0) {
      std::fprintf(stderr, "run %d logged no first frame (see %s)\n", i, log.c_str());
      return 1;
    }
    first.push_back(r.first_frame_ms);
    whole.push_back(r.process_ms);
  }
  fs::remove_all(dir);
  auto [lo, hi] = std::minmax_element(first.begin(), first.end());
  std::printf("%s at %s, %d runs, %s cache: first frame drawn %.1f ms after start (median; "
              "fastest %.1f, slowest %.1f); whole process %.1f ms (median)\n",
              scene.c_str(), size.c_str(), runs, cold ? "cold" : "warm", median(first), *lo, *hi,
              median(whole));
  return 0;
}
