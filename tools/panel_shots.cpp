// Screenshots of every fight panel, for docs/screens: the real "Game" scene
// headless, each panel opened the way the HUD opens it (the victory panel
// through the session's win, which no script can reach in a few seconds).
//
//   build/release/bin/panel_shots WIDTHxHEIGHT OUT_DIR [--touch]
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/engine.hpp"
#include "engine/app/platform.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/io/files.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/serialize.hpp"
#include "engine/ui/event_system.hpp"
#include "game/core/ArchiveData_manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/ui/Panel_Manger.hpp"
#include "game/ui/Phone_panel.hpp"

namespace {

long g_frames = 0;  // frames run by the current engine

void run(eng::Engine& e, int n) {
  e.step(n);
  g_frames += n;
}

struct Shot {
  const char* name;
  std::function<void(eng::Engine&)> open;  // what to do before the picture
  int wait;                                // frames between opening and the picture
};

void click(eng::Engine& e, const std::string& path) {
  e.world().subsystem<eng::EventSystem>()->click(path);
  run(e, 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s WIDTHxHEIGHT OUT_DIR [--touch]\n", argv[0]);
    return 2;
  }
  eng::RunConfig config;
  config.headless = true;
  if (std::sscanf(argv[1], "%dx%d", &config.width, &config.height) != 2) return 2;
  config.size_given = true;
  config.touch = argc > 3 && std::string(argv[3]) == "--touch";
  std::string out = argv[2];
  std::string size = argv[1];
  std::string content = std::string(GAME_SOURCE_DIR) + "/data";
  eng::files::set_data_path(content);
  std::string save_dir = out + "/save_" + size;
  eng::files::set_persistent_data_path(save_dir);
  eng::load_layers_file(content + "/layers.json");
  eng::PrefabLibrary::set_folder(content + "/templates");

  std::vector<Shot> shots = {
      {"pause", [](eng::Engine& e) { click(e, "HUD/Menu_buttons/Settings"); }, 5},
      {"phone",
       [](eng::Engine& e) {
         click(e, "HUD/Menu_buttons/Phone");
         run(e, 70);
         click(e, "HUD/Panels/Phone_panel/Phone/Screen/Row_护盾/Switch");
         click(e, "HUD/Panels/Phone_panel/Phone/Screen/Row_幻影/Switch");
       },
       5},
      {"achievements",
       [](eng::Engine& e) {
         ArchiveData_manager::Instance->Set_Achievement(Achievement::头顶尖尖);
         ArchiveData_manager::Instance->Set_Achievement(Achievement::摇摆拳王);
         run(e, 200);  // the pop-ups go first
         click(e, "HUD/Menu_buttons/Achievements");
       },
       70},
      {"help", [](eng::Engine& e) { click(e, "HUD/Menu_buttons/Help"); }, 5},
      {"popups",
       [](eng::Engine&) {
         ArchiveData_manager::Instance->Set_Achievement(Achievement::你过关);
         ArchiveData_manager::Instance->Set_Achievement(Achievement::一念神魔);
       },
       40},
      {"bug", [](eng::Engine&) { eng::Log::error("a state lost its target"); }, 5},
      {"defeat", [](eng::Engine& e) { Game_Data::Instance->player_Dead(); run(e, 80); }, 70},
      {"victory", [](eng::Engine& e) { Game_Data::Instance->Game_wine(); run(e, 80); }, 60},
  };

  // Each shot twice: once to count its frames, once to draw the last one.
  for (const Shot& s : shots) {
    std::string path = out + "/panel_" + s.name + "_" + size + ".png";
    long picture = -1;
    for (int pass = 0; pass < 2; ++pass) {
      // A fresh save each time: the unlocks must be new to show their pop-ups.
      std::filesystem::remove_all(save_dir);
      std::filesystem::create_directories(save_dir);
      config.screenshots.clear();
      if (pass == 1) config.screenshots.push_back({picture, path});
      eng::Object::reset_ids();
      eng::Engine engine(config);
      engine.world().set_scene_folder(content + "/scenes");
      if (!eng::install_platform(engine)) return 1;
      g_frames = 0;
      engine.world().load_scene_now("Game");
      run(engine, 60);
      s.open(engine);
      run(engine, s.wait);
      if (pass == 0) picture = g_frames;
      else run(engine, 1);
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
