// The fighter skeletons of data/skeletons (tools/fighters): what loading a
// file costs (parse, tessellate), and one frame of a room's crowd of them
// (advance, pose, draw items).
//   bench_fighter_skeletons --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/app/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/io/data_error.hpp"
#include "engine/io/files.hpp"
#include "engine/scene/game_object.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The benchmark argument is an index into this table, so its eleven names must match the range
// registered with BM_ParseFighterFile: 0 is "player" and 10 is "vxf". A name added at the end is
// not measured until that range grows.
const char* const kFiles[] = {"player", "minion", "thief", "beggar", "kid", "cat",
                              "brawler", "sway_fist", "god_daemon", "boss", "vxf"};

// Returns the file's bytes untranslated, because it opens in binary mode. A file that can't be
// opened yields an empty string, with no error raised here.
std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Parsing one file from text, as the first use of a skeleton does.
void BM_ParseFighterFile(benchmark::State& state) {
  std::string name = kFiles[state.range(0)];
  // The text is loaded before the loop, so disk access stays out of the measured time.
  std::string text = read(std::string(GAME_SOURCE_DIR) + "/data/skeletons/" + name + ".json");
  // Holds the skin count of the last successful parse and becomes the "skins" counter.
  size_t vertices = 0;
  for (auto _ : state) {
    // Declared inside the loop, so letting go of the previous result is timed along with the
    // parse.
    std::shared_ptr<const eng::SkeletonData> data;
    try {
      data = eng::SkeletonData::parse(text, name);
    } catch (const eng::DataError& e) {
      // SkipWithError doesn't leave the loop by itself, hence the break.
      state.SkipWithError(e.what());
      break;
    }
    benchmark::DoNotOptimize(data);
    vertices = data->skins().size();
  }
  state.SetLabel(name);
  state.counters["KB"] = static_cast<double>(text.size()) / 1024.0;
  state.counters["skins"] = static_cast<double>(vertices);
}
// DenseRange includes both ends, giving eleven runs, one per file.
BENCHMARK(BM_ParseFighterFile)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);

// A busy room: the player, eight dressed minions, two brawlers, the boss and
// a few hit effects, each in its own animation and phase.
struct Room {
  Room() {
    eng::Log::set_stderr_enabled(false);
    eng::files::set_data_path(std::string(GAME_SOURCE_DIR) + "/data");
    eng::RunConfig cfg;
    cfg.headless = true;
    engine = std::make_unique<eng::Engine>(cfg);
    eng::install_animation(engine->world());
    struct Who {
      const char* file;
      const char* skin;
      const char* anim;
    };
    const Who crowd[] = {
        {"player", "", "普攻_1"},         {"minion", "斧头帮_衣1", "走路"}, {"minion", "斧头帮_衣2", "斧头帮_轻攻击_1"},
        {"minion", "赌徒_衣1", "走路"},   {"minion", "赌徒_衣2", "赌徒_投牌"}, {"minion", "Tavi信徒", "坐_Tavi信徒"},
        {"thief", "", "走路"},             {"kid", "", "受击_2"},           {"cat", "", "走路"},
        {"brawler", "hiphop", "轻攻击_3"}, {"brawler", "国足", "走路"},      {"boss", "尊者二", "站立呼吸"},
        {"vxf", "hit_vxf_1", "hit_vxf_1"}, {"vxf", "smoke_vxf", "smoke_vxf"}, {"vxf", "Explode_vxf", "Explode_vxf"},
    };
    int i = 0;
    for (const Who& w : crowd) {
      eng::GameObject* go = engine->world().create(w.file);
      auto* s = go->add_component<eng::SkeletonAnimation>();
      s->skeleton_data = std::string("skeletons/") + w.file + ".json";
      // Without a skin name the component keeps the skin it starts with.
      if (*w.skin) s->set_skin(w.skin);
      s->set_animation(w.anim, true);
      // Each event name in the file gets a handler that does nothing, so events fired during
      // playback have a listener.
      for (auto& a : s->data()->animations())
        for (auto& e : a.events) s->on_event(e.name, [](const eng::EventKey&) {});
      go->transform().set_position({static_cast<float>(i), 0, 0});
      go->transform().set_local_scale({i % 2 ? -1.0f : 1.0f, 1, 1});
      // The increment sits in the last use of i, so position, mirroring and phase share one index:
      // the third entry stands at x = 2, unmirrored, 0.082 s in.
      s->advance(0.041f * static_cast<float>(i++));
      skeletons.push_back(s);
    }
  }
  std::unique_ptr<eng::Engine> engine;
  // Non-owning pointers to components in the engine's world, usable only while engine lives.
  std::vector<eng::SkeletonAnimation*> skeletons;
};

void BM_RoomFrame(benchmark::State& state) {
  Room room;
  eng::DrawList items;  // as the renderer's frame list: written in place
  for (auto _ : state) {
    // Without this, items would pile up across iterations and the vertex counter below would not
    // describe a single frame.
    items.clear();
    for (auto* s : room.skeletons) {
      s->advance(kFrame);
      s->update_pose();
      s->build_draw_items(items);
    }
    benchmark::DoNotOptimize(items.vertices().data());
  }
  state.counters["skeletons"] = static_cast<double>(room.skeletons.size());
  state.counters["vertices"] = static_cast<double>(items.vertices().size());
}
BENCHMARK(BM_RoomFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
