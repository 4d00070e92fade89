#include "engine/app/platform.hpp"

#include <SDL.h>

#include "engine/app/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/time/time.hpp"

namespace eng {
namespace {

// A plain SDL window with a cleared frame, the frame limiter and F11.
class WindowSubsystem final : public Subsystem {
 public:
  explicit WindowSubsystem(Engine& e) : engine_(e) {}
  ~WindowSubsystem() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  const char* name() const override { return "Window"; }

  bool open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::error(std::string("cannot start the video system: ") + SDL_GetError());
      return false;
    }
    const RunConfig& c = engine_.config();
    Uint32 flags = SDL_WINDOW_RESIZABLE | (c.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow("Street Cards", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               c.width, c.height, flags);
    if (!window_) {
      Log::error(std::string("cannot open a window: ") + SDL_GetError());
      return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    freq_ = static_cast<double>(SDL_GetPerformanceFrequency());
    start_ = SDL_GetPerformanceCounter();
    engine_.wall_clock = [this] { return now(); };
    return renderer_ != nullptr;
  }

  void begin_frame() override {
    frame_start_ = now();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      if (ev.type == SDL_QUIT) engine_.request_quit();
      if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F11 && !ev.key.repeat) {
        bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      }
    }
  }

  void render() override {
    SDL_SetRenderDrawColor(renderer_, 24, 22, 30, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
  }

  void end_frame() override {
    // Frame pacing: sleep off what is left of this frame's share.
    double budget = 1.0 / Time::target_frame_rate();
    double left = budget - (now() - frame_start_);
    if (left > 0.0015) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
    while (now() - frame_start_ < budget) {
    }
  }

 private:
  double now() const { return static_cast<double>(SDL_GetPerformanceCounter() - start_) / freq_; }
  Engine& engine_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  double freq_ = 1, frame_start_ = 0;
  Uint64 start_ = 0;
};

}  // namespace

bool install_platform(Engine& engine) {
  // Physics runs headless too: every test and replay steps it.
  PhysicsWorld::install(engine.world());
  if (engine.config().headless) return true;
  auto w = std::make_unique<WindowSubsystem>(engine);
  if (!w->open()) return false;
  engine.world().add_subsystem(std::move(w));
  return true;
}

}  // namespace eng
