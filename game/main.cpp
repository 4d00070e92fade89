// The game executable: the engine's entry point with the game's first scene.
#include "engine/app/engine.hpp"

int main(int argc, char** argv) {
  eng::GameHooks hooks;
  hooks.app_name = "game";
  hooks.default_scene = "Main_Menu";
  return eng::app_main(argc, argv, hooks);
}
