// The game executable: the engine's entry point with the game's first scene.
#include <cstdio>

#if defined(__ANDROID__)
#include <SDL_main.h>  // main becomes SDL_main, which SDL's activity calls
#endif

#include <SDL.h>

#include "engine/app/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/io/files.hpp"
#include "game/content/Content_Check.hpp"
#include "game/core/Settings.hpp"
#include "game/ui/Text_table.hpp"
#include "game/level/Bot.hpp"
#include "game/level/Game_Data.hpp"

namespace {

// A window opens as the player left it (its size, or fullscreen), and a new
// size is stored as the player drags it. A phone's window is its screen.
void remember_window(eng::Engine& engine) {
#if !defined(__ANDROID__)
  const Settings& s = Settings::current();
  eng::Renderer* r = eng::Renderer::get();
  SDL_Window* window = r && r->sdl_renderer() ? SDL_RenderGetWindow(r->sdl_renderer()) : nullptr;
  if (window && !engine.config().size_given && !s.fullscreen)
    SDL_SetWindowSize(window, s.window_width, s.window_height);
  if (s.fullscreen && engine.toggle_fullscreen) engine.toggle_fullscreen();
  if (auto* input = eng::InputSystem::current())
    input->add_event_listener([](const SDL_Event& e) {
      if (e.type != SDL_WINDOWEVENT || e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
      SDL_Window* w = SDL_GetWindowFromID(e.window.windowID);
      if (!w || (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN)) return;
      Settings& now = Settings::current();
      if (now.window_width == e.window.data1 && now.window_height == e.window.data2) return;
      now.window_width = e.window.data1;
      now.window_height = e.window.data2;
      Settings::Write_current();
    });
#else
  (void)engine;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  eng::GameHooks hooks;
  hooks.app_name = "game";
  hooks.default_scene = "Main_Menu";
  // --check-content: the content folder the game would play from (--content or found).
  hooks.check_content = [](eng::Engine&) {
    Content_Check::Options options;
    options.content_dir = eng::files::data_path();
    return Content_Check::run_and_print(options, stdout);
  };
  hooks.on_start = [](eng::Engine& engine) {
    Settings::Load_current();
    Language_system::install(engine.world());
    if (!engine.config().headless) remember_window(engine);
    // --bot: a scripted player drives the fighter through the keyboard.
    if (engine.config().bot) Bot::install(engine.world());
  };
  hooks.run_result = &Game_Data::Run_result;
  return eng::app_main(argc, argv, hooks);
}
