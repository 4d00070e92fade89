// The fight's first room, headless, played by the bot for 10,000 frames:
// milliseconds per frame for the simulation alone, and for the simulation
// plus drawing every frame at 1280x720 on SDL's software renderer, then the
// process's peak memory. Whenever the bot has cleared the room, or lost the
// fight, the scene is loaded again (a replay), so every frame is spent in the
// first room's fight.
//
//   ./build/release/bench/bench_whole_run [frames [--no-draw]]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/engine.hpp"
#include "engine/app/platform.hpp"
#include "engine/core/log.hpp"
#include "engine/io/files.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/textures.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/serialize.hpp"
#include "game/level/Bot.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/level/Game_Data.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct Result {
  std::vector<double> ms;  // per frame
  int clears = 0, defeats = 0;  // replays after a cleared room, after a lost fight
  double draw_ms = 0;      // drawing only, summed
  double texture_mb = 0;   // pixel memory of the texture pages at the end
  double maxrss_mb = 0;    // the process's peak so far, at the end of the run
};

double maxrss_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1)))];
}

Result run(long frames, bool draw) {
  std::string data = std::string(GAME_SOURCE_DIR) + "/data";
  eng::files::set_data_path(data);
  eng::files::set_persistent_data_path(std::string("/tmp/bench_whole_run"));
  eng::RunConfig cfg;
  cfg.headless = true;
  cfg.width = 1280;
  cfg.height = 720;
  cfg.bot = true;
  eng::Engine engine(cfg);
  eng::load_layers_file(data + "/layers.json");
  eng::PrefabLibrary::set_folder(data + "/templates");
  engine.world().set_scene_folder(data + "/scenes");
  if (!eng::install_platform(engine)) std::exit(3);
  Bot::install(engine.world());
  engine.world().load_scene_now("Game");
  Result r;
  r.ms.reserve(frames);
  for (long i = 0; i < frames; ++i) {
    auto t0 = Clock::now();
    engine.frame();
    auto t1 = Clock::now();
    if (draw)
      for (auto& s : engine.world().subsystems()) s->render();
    auto t2 = Clock::now();
    r.ms.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
    r.draw_ms += std::chrono::duration<double, std::milli>(t2 - t1).count();
    if (engine.world().scene_load_pending()) continue;
    Bound_Manager* rooms = Bound_Manager::Instance.get();
    Game_Data* session = Game_Data::Instance.get();
    bool cleared = rooms && rooms->Cur_Level > 0, lost = session && session->game_end;
    if (!cleared && !lost) continue;
    ++(cleared ? r.clears : r.defeats);
    session->load_game_scene();
  }
  if (eng::Renderer* renderer = engine.world().subsystem<eng::Renderer>())
    r.texture_mb = renderer->textures().stats().bytes / (1024.0 * 1024.0);
  r.maxrss_mb = maxrss_mb();
  return r;
}

void report(const char* what, const Result& r) {
  double sum = 0;
  for (double v : r.ms) sum += v;
  std::printf("%-22s %8.4f ms/frame mean, p50 %.4f, p99 %.4f, max %.3f; room cleared %d times, lost %d",
              what, sum / r.ms.size(), percentile(r.ms, 0.5), percentile(r.ms, 0.99),
              percentile(r.ms, 1.0), r.clears, r.defeats);
  if (r.draw_ms > 0) std::printf("; drawing %.4f ms/frame", r.draw_ms / r.ms.size());
  std::printf("\n%-22s peak memory (maxrss) so far %.1f MB, texture pages %.1f MB\n", "", r.maxrss_mb,
              r.texture_mb);
}

}  // namespace

int main(int argc, char** argv) {
  long frames = argc > 1 ? std::atol(argv[1]) : 10000;
  eng::Log::set_stderr_level(eng::LogLevel::Error);
  bool draw = !(argc > 2 && std::string(argv[2]) == "--no-draw");
  report("simulation", run(frames, false));
  std::fflush(stdout);
  if (draw) report("simulation + drawing", run(frames, true));
  return 0;
}
