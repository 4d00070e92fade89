// A room crowded with minions walking up to the player and fighting it:
// three axe men to every gambler, spread along a 40-unit room between two
// walls, the player standing in the middle (it takes no damage, so the
// fight goes on). One iteration is one whole simulated frame (input,
// physics, every minion's state, animation, cards); nothing is drawn.
//   bench_minion_crowd --benchmark_counters_tabular=true
// The counters give the simulation's milliseconds per frame and the cost of
// one minion in microseconds; the per-minion cost should stay flat as the
// crowd grows (every minion's questions are physics queries around itself).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/app/engine.hpp"
#include "engine/app/platform.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/files.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/serialize.hpp"
#include "game/core/EventManager.hpp"
#include "game/enemies/minion/Baby_control.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/player_control.hpp"

namespace {

struct Crowd {
  explicit Crowd(int count) {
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
    auto* session = w.create("Session")->add_component<Game_Data>();
    session->data_table = Game_Data_Table_ref("tables/Game_Data_Table.json");
    session->unhurt = true;
    for (float x : {-20.0f, 20.0f}) {
      eng::GameObject* wall = w.create("Wall");
      wall->set_layer(eng::Layers::name_to_layer("Bound"));
      wall->transform().set_position({x, 0, 0});
      wall->add_component<eng::BoxCollider2D>()->set_size({1, 16});
    }
    eng::GameObject* p =
        w.instantiate(eng::PrefabLibrary::get("Player"), {0, -0.5f, -0.5f}, eng::Quat::identity());
    session->Player = p->get_component<player_control>();
    for (int i = 0; i < count; ++i) {
      float x = -19.0f + 38.0f * static_cast<float>(i) / static_cast<float>(count);
      float y = -1.5f + 2.0f * static_cast<float>(i % 7) / 6.0f;
      const char* kind = i % 4 == 3 ? "Minion_Gambler" : "Minion_Axe";
      eng::GameObject* go =
          w.instantiate(eng::PrefabLibrary::get(kind), {x, y, y}, eng::Quat::identity());
      go->get_component<Baby_control>()->is_active = true;
    }
    engine->step(120);  // two seconds: everyone built, walking, the first strikes due
  }
  ~Crowd() {
    engine.reset();
    EventManager::reset_for_tests();
  }
  std::unique_ptr<eng::Engine> engine;
};

void BM_MinionCrowdFrame(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  Crowd crowd(count);
  double total_ms = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    crowd.engine->frame();
    total_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  double per_frame = total_ms / static_cast<double>(state.iterations());
  state.counters["minions"] = count;
  state.counters["sim_ms_per_frame"] = per_frame;
  state.counters["us_per_minion"] = per_frame * 1000.0 / count;
}
BENCHMARK(BM_MinionCrowdFrame)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
