#include "engine/app/engine.hpp"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <future>
#include <iostream>
#include <random>

#if defined(__linux__)
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/anim/skeleton_data.hpp"
#include "engine/audio/mixer_library.hpp"
#include "engine/app/digest.hpp"
#include "engine/app/startup_list.hpp"
#include "engine/app/platform.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/content_stream.hpp"
#include "engine/io/files.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/serialize.hpp"
#include "engine/time/time.hpp"

namespace eng {
namespace {
Engine* g_engine = nullptr;

// Taken while the program's statics are set up, before main.
const std::chrono::steady_clock::time_point g_process_start = std::chrono::steady_clock::now();

// When the kernel started this process, by the monotonic clock; 0 when unknown.
double process_start_seconds() {
#if defined(__linux__)
  // Field 22 of /proc/self/stat: the start in clock ticks since boot.
  FILE* f = std::fopen("/proc/self/stat", "r");
  if (!f) return 0;
  char buf[1024];
  size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  buf[n] = 0;
  const char* p = std::strrchr(buf, ')');  // the name may hold spaces
  if (!p) return 0;
  unsigned long long ticks = 0;
  int field = 2;
  for (const char* c = p + 1; *c; ++c) {
    if (*c != ' ') continue;
    if (++field == 22) {
      ticks = std::strtoull(c + 1, nullptr, 10);
      break;
    }
  }
  long hz = sysconf(_SC_CLK_TCK);
  return ticks && hz > 0 ? static_cast<double>(ticks) / hz : 0;
#else
  return 0;
#endif
}

// A fresh folder under the system's temporary folder, removed with its
// contents when the run ends.
class ScratchFolder {
 public:
  ScratchFolder() = default;
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // The new folder's path, or empty when none could be made.
  std::string create() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) return {};
    std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
      char name[40];
      std::snprintf(name, sizeof name, "streetcards-run-%08x%08x", entropy(), entropy());
      // create_directory fails on an existing name, so the folder is ours alone.
      if (fs::create_directory(base / name, ec)) {
        fs::permissions(base / name, fs::perms::owner_all, ec);
        path_ = (base / name).string();
        return path_;
      }
    }
    return {};
  }

 private:
  std::string path_;
};
// Where things rebuilt from the content are kept between runs: the per-user
// cache folder ($XDG_CACHE_HOME, else ~/.cache, on Linux; the app's own folder
// elsewhere). Not beside the program, which may be installed read-only, and
// never in the content, which ships.
std::string user_cache_folder() {
#if defined(__linux__) && !defined(__ANDROID__)
  namespace fs = std::filesystem;
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "streetcards").string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".cache" / "streetcards").string();
  return {};
#else
  std::string folder;
  if (char* pref = SDL_GetPrefPath("streetcards", "streetcards")) {
    folder = files::join(pref, "cache");
    SDL_free(pref);
  }
  return folder;
#endif
}
}  // namespace

Engine* Engine::current() { return g_engine; }

double Engine::ms_since_process_start() {
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                         g_process_start)
                  .count();
#if defined(__linux__)
  // The kernel's start time also counts loading the program and its libraries, but only
  // in clock ticks (10 ms); it is used when it says more than the statics do.
  timespec boot{};
  if (double start = process_start_seconds(); start > 0 && clock_gettime(CLOCK_BOOTTIME, &boot) == 0) {
    double kernel_ms = (boot.tv_sec + boot.tv_nsec * 1e-9 - start) * 1000.0;
    if (kernel_ms > ms + 10.0) ms = kernel_ms;
  }
#endif
  return ms;
}

Engine::Engine(RunConfig config) : config_(std::move(config)) {
  Time::reset();
  Random::seed_all(config_.seed);
  world_ = std::make_unique<World>();
  world_->set_screen_size({static_cast<float>(config_.width), static_cast<float>(config_.height)});
  World::set_current(world_.get());
  interpolate_poses = !config_.headless || config_.draw || !config_.screenshots.empty();
  g_engine = this;
}

Engine::~Engine() {
  world_->destroy_immediate_all();
  world_.reset();
  if (g_engine == this) g_engine = nullptr;
}

double Engine::fixed_frame_time() const {
  return config_.fixed_dt > 0 ? config_.fixed_dt : 1.0 / Time::target_frame_rate();
}

void Engine::physics_steps() {
  accumulator_ += Time::delta_time_d_for_engine();
  // Whole steps only; what is left waits for the next frame.
  while (accumulator_ >= Time::kFixedDeltaTime - 1e-9) {
    accumulator_ -= Time::kFixedDeltaTime;
    // The step ends where the accumulator says: the frame's clock minus what is left.
    Time::begin_fixed_step(Time::time_d() - accumulator_);
    if (interpolate_poses) poses_.before_step(*world_);
    world_->flush_starts();
    world_->run_fixed_updates();
    for (auto& s : world_->subsystems())
      guarded(std::string(s->name()) + ".fixed_step", [&] { s->fixed_step(); });
    world_->process_destroy_queue();
    if (interpolate_poses) poses_.after_step(*world_);
    Time::end_fixed_step();
  }
}

void Engine::frame() {
  World& w = *world_;
  for (auto& s : w.subsystems()) guarded(std::string(s->name()) + ".begin_frame", [&] { s->begin_frame(); });
  double dt = fixed_frame_time();
  if (windowed() && wall_clock) {
    double now = wall_clock();
    dt = last_wall_ < 0 ? fixed_frame_time() : now - last_wall_;
    last_wall_ = now;
  }
  Time::begin_frame(dt);
  w.flush_starts();
  physics_steps();
  w.flush_starts();
  w.run_updates();
  w.run_scheduled();
  // What the updates and routines destroyed is gone before it is animated.
  w.process_destroy_queue();
  for (auto& s : w.subsystems()) guarded(std::string(s->name()) + ".animate", [&] { s->animate(); });
  w.run_late_updates();
  for (auto& s : w.subsystems())
    guarded(std::string(s->name()) + ".after_late_update", [&] { s->after_late_update(); });
  w.process_destroy_queue();
  w.process_pending_scene_load();
  bool drawn = render_if_due();
  for (auto& s : w.subsystems()) guarded(std::string(s->name()) + ".end_frame", [&] { s->end_frame(); });
  if (drawn && !first_drawn_) {
    first_drawn_ = true;
    char line[64];
    std::snprintf(line, sizeof line, "first frame drawn %.1f ms after start", ms_since_process_start());
    Log::info(line);
    // For the next start: what this frame needed.
    if (Renderer* r = Renderer::get())
      write_startup_list(world_->active_scene(), {SkeletonLibrary::paths(), r->textures().loaded_paths()});
  }
  ++frames_done_;
  long every = config_.digest_every > 0 ? config_.digest_every : Time::target_frame_rate();
  if (config_.digest && frames_done_ % every == 0) {
    std::printf("digest frame=%ld t=%.2f hash=%016llx\n", frames_done_,
                static_cast<double>(Time::time()),
                static_cast<unsigned long long>(state_digest()));
    if (config_.digest_fields)
      dump_world(*world_, [&](const std::string& line) {
        std::printf("digest-field frame=%ld %s\n", frames_done_, line.c_str());
      });
    std::fflush(stdout);
  }
}

bool Engine::render_if_due() {
  // Frame numbers in --screenshot count from 0 (the first frame).
  long index = frames_done_;
  std::vector<std::string> shots;
  for (auto& [f, path] : config_.screenshots)
    if (f == index) shots.push_back(path);
  if (config_.headless && !config_.draw && shots.empty()) return false;
  World& w = *world_;
  with_drawn_poses([&] {
    for (auto& s : w.subsystems()) guarded(std::string(s->name()) + ".render", [&] { s->render(); });
  });
  for (auto& path : shots) {
    bool saved = false;
    for (auto& s : w.subsystems()) saved = saved || s->capture(path);
    if (saved) Log::info("screenshot " + path);
    else Log::warning("screenshot " + path + " not saved: nothing draws in this build");
  }
  return true;
}

void Engine::with_drawn_poses(const std::function<void()>& draw) {
  if (interpolate_poses)
    poses_.apply(*world_, static_cast<float>(accumulator_ / Time::kFixedDeltaTime));
  draw();
  poses_.restore(*world_);
}

int Engine::run() {
  while (!quit_ && (config_.frames < 0 || frames_done_ < config_.frames)) frame();
  return 0;
}

uint64_t Engine::state_digest() const { return digest_world(*world_); }

std::string result_line(const RunResult& result, long frames) {
  const char* outcome = result.outcome == RunOutcome::Victory  ? "victory"
                        : result.outcome == RunOutcome::Defeat ? "defeat"
                                                               : "none";
  // Spaces would split the field for a reader that splits the line on them.
  std::string room = result.room.empty() ? "-" : result.room;
  for (char& c : room)
    if (c == ' ' || c == '\t' || c == '\n') c = '_';
  char tail[64];
  std::snprintf(tail, sizeof tail, " time=%.2f frames=%ld", result.time, frames);
  return std::string("result: ") + outcome + " room=" + room + tail;
}

std::string find_content_dir(const std::string& program_dir) {
  namespace fs = std::filesystem;
  std::vector<fs::path> candidates = {fs::path(program_dir) / "data",
                                      fs::path(program_dir) / ".." / "data",
                                      fs::path(program_dir) / ".." / ".." / "data"};
#ifdef GAME_SOURCE_DIR
  candidates.push_back(fs::path(GAME_SOURCE_DIR) / "data");
#endif
  for (auto& c : candidates) {
    std::error_code ec;
    if (fs::exists(c / "scenes", ec)) return fs::weakly_canonical(c, ec).string();
  }
  return {};
}

int app_main(int argc, char** argv, const GameHooks& hooks) {
#if defined(__GLIBC__)
  // Big pixel buffers (texture pages, decoded images) get mappings of their own, so
  // the memory of a page dropped with a room goes back to the system. Without this
  // glibc raises the threshold after the first such free, and the heap keeps the
  // peak for good.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  ParseResult parsed = parse_args(argc, argv);
  if (!parsed.ok) {
    std::fprintf(stderr, "%s: %s\n", hooks.app_name.c_str(), parsed.error.c_str());
    return 2;
  }
  RunConfig cfg = parsed.config;
  if (cfg.help) {
    std::fputs(usage(hooks.app_name).c_str(), stdout);
    return 0;
  }
  if (!cfg.log_file.empty() && !Log::open_file(cfg.log_file)) {
    std::fprintf(stderr, "%s: cannot write the log file %s\n", hooks.app_name.c_str(),
                 cfg.log_file.c_str());
    return 2;
  }
  // Content folder.
  std::string program_dir;
  if (char* base = SDL_GetBasePath()) {
    program_dir = base;
    SDL_free(base);
  }
#if defined(__ANDROID__)
  // On a phone the content is the APK's assets: SDL opens "data/..." there.
  std::string content = cfg.content_dir.empty() ? std::string("data") : cfg.content_dir;
#else
  std::string content = cfg.content_dir.empty() ? find_content_dir(program_dir) : cfg.content_dir;
#endif
  if (content.empty() || !files::content_exists(files::join(content, "layers.json"))) {
    std::fprintf(stderr, "%s: cannot find the game data folder (data/); use --content DIR\n",
                 hooks.app_name.c_str());
    return 2;
  }
  files::set_data_path(content);
  // Persistent folder for the save file.
  std::string persistent = cfg.data_dir;
  // A headless run (a bot, a test, a script) never touches the player's real
  // save: without --data-dir it gets a scratch folder, removed at the end.
  ScratchFolder scratch;
  if (persistent.empty() && cfg.headless) {
    persistent = scratch.create();
    if (persistent.empty()) {
      std::fprintf(stderr, "%s: cannot create a temporary data folder; use --data-dir DIR\n",
                   hooks.app_name.c_str());
      return 2;
    }
  }
  if (persistent.empty()) {
    if (char* pref = SDL_GetPrefPath("streetcards", "streetcards")) {
      persistent = pref;
      SDL_free(pref);
    }
  }
  if (!persistent.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(persistent, ec);
    if (ec) {
      std::fprintf(stderr, "%s: cannot create the data folder %s: %s\n", hooks.app_name.c_str(),
                   persistent.c_str(), ec.message().c_str());
      return 2;
    }
  }
  files::set_persistent_data_path(persistent);
  files::set_cache_path(user_cache_folder());
  // The sound mixer's libraries load on a worker while the rest starts; the
  // audio module waits for them only if they are not there yet.
  std::future<void> mixer_loaded;
  if (wants_audio_device(cfg))
    mixer_loaded = std::async(std::launch::async, [] { mixer_library(nullptr); });
  // What the first scene needed last time is read and decoded on workers while
  // the window opens and the scene is built.
  const std::string first_scene = cfg.scene.empty() ? hooks.default_scene : cfg.scene;
  StartupList startup = read_startup_list(first_scene);
  SkeletonLibrary::prefetch(startup.skeletons);

  Engine engine(cfg);
  try {
    load_layers_file(files::join(content, "layers.json"));
    PrefabLibrary::set_folder(files::join(content, "templates"));
    engine.world().set_scene_folder(files::join(content, "scenes"));
    if (!install_platform(engine)) return 3;
    if (Renderer* r = Renderer::get()) r->textures().prefetch(startup.textures);
    if (hooks.on_start) hooks.on_start(engine);
    if (cfg.check_content) return hooks.check_content ? hooks.check_content(engine) : 0;
    engine.world().load_scene_now(first_scene);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", hooks.app_name.c_str(), e.what());
    Log::write(LogLevel::Error, e.what());
    return 1;
  }
  int code = engine.run();
  if (cfg.headless) {
    RunResult result = hooks.run_result ? hooks.run_result() : RunResult{};
    std::printf("%s\n", result_line(result, engine.frames_done()).c_str());
    std::fflush(stdout);
  }
  Log::close_file();
  return code;
}

}  // namespace eng
