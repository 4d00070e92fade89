// The boss hall as played: the boss, its twelve followers (woken in waves by
// the room's spawner and walking to the boss) and the player, driven by the
// bot and taking no damage so the fight goes on. One iteration is one whole
// simulated frame (input, physics, every state, animation, cards, weights);
// nothing is drawn.
//   bench_boss_hall --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/app/engine.hpp"
#include "engine/app/platform.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/files.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/serialize.hpp"
#include "engine/scene/world.hpp"
#include "game/core/EventManager.hpp"
#include "game/enemies/boss/Korvan_Humam_Control.hpp"
#include "game/level/Bot.hpp"
#include "game/level/Game_Data.hpp"
#include "game/level/Room_Boss_spawn.hpp"

namespace {

struct Hall {
  Hall() {
    std::string data = std::string(GAME_SOURCE_DIR) + "/data";
    eng::Log::set_stderr_level(eng::LogLevel::Error);
    eng::files::set_data_path(data);
    eng::RunConfig cfg;
    cfg.headless = true;
    engine = std::make_unique<eng::Engine>(cfg);
    eng::load_layers_file(data + "/layers.json");
    eng::PrefabLibrary::set_folder(data + "/templates");
    if (!eng::install_platform(*engine)) std::exit(3);
    eng::Random::seed_all(3);
    eng::World& w = engine->world();
    w.set_scene_folder(data + "/scenes");
    w.load_scene_now("Boss_Test");
    engine->step(1);
    Game_Data::Instance->unhurt = true;
    Bot::install(w);
    if (auto* go = w.find("Boss")) {
      auto* boss = go->get_component<Korvan_Humam_Control>();
      boss->Max_Health = boss->Cur_Health = 1e9f;
    }
    if (auto* go = w.find("Boss_room")) go->get_component<Room_Boss_spawn>()->Enbale_Spawn();
    engine->step(120);
  }
  ~Hall() {
    engine.reset();
    EventManager::reset_for_tests();
  }
  std::unique_ptr<eng::Engine> engine;
};

void BM_BossHallFrame(benchmark::State& state) {
  Hall hall;
  double total_ms = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    hall.engine->frame();
    total_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["sim_ms_per_frame"] = total_ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BossHallFrame)->Iterations(3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
