// The game executable: the engine's entry point with the game's first scene.
#include "engine/app/engine.hpp"
#include "game/level/Bot.hpp"

int main(int argc, char** argv) {
  eng::GameHooks hooks;
  hooks.app_name = "game";
  hooks.default_scene = "Main_Menu";
  hooks.on_start = [](eng::Engine& engine) {
    // --bot: a scripted player drives the fighter through the keyboard.
    if (engine.config().bot) Bot::install(engine.world());
  };
  return eng::app_main(argc, argv, hooks);
}
