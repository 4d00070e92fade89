// The game executable: the engine's entry point with the game's first scene.
#include <cstdio>

#if defined(__ANDROID__)
#include <SDL_main.h>  // main becomes SDL_main, which SDL's activity calls
#endif

#include "engine/app/engine.hpp"
#include "engine/io/files.hpp"
#include "game/content/Content_Check.hpp"
#include "game/core/Settings.hpp"
#include "game/ui/Text_table.hpp"
#include "game/level/Bot.hpp"
#include "game/level/Game_Data.hpp"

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
    // A window opens as the player left it.
    if (Settings::current().fullscreen && !engine.config().headless && engine.toggle_fullscreen)
      engine.toggle_fullscreen();
    // --bot: a scripted player drives the fighter through the keyboard.
    if (engine.config().bot) Bot::install(engine.world());
  };
  hooks.run_result = &Game_Data::Run_result;
  return eng::app_main(argc, argv, hooks);
}
