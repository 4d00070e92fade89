// Skeleton update and draw-item build for crowds of the placeholder fighter.
//   bench_anim_skeletons --benchmark_counters_tabular=true
// Each iteration is one frame's worth. The draw-item figures include freeing
// and reallocating every item's buffers each frame (items.clear()), which is
// what a renderer that rebuilds its list from scratch pays; see docs/animation.md.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/app/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/io/files.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/tween/tween.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A headless world with n walking, idling and punching fighters, spread out
// and half of them mirrored, each at its own phase.
struct Crowd {
  explicit Crowd(int n) {
    eng::Log::set_stderr_enabled(false);
    eng::files::set_data_path(std::string(GAME_SOURCE_DIR) + "/data");
    eng::RunConfig cfg;
    cfg.headless = true;
    engine = std::make_unique<eng::Engine>(cfg);
    eng::install_animation(engine->world());
    const char* anims[] = {"walk", "idle", "普攻_1"};
    const char* skins[] = {"red", "blue", "default"};
    for (int i = 0; i < n; ++i) {
      eng::GameObject* go = engine->world().create("Fighter");
      auto* s = go->add_component<eng::SkeletonAnimation>();
      s->skeleton_data = "skeletons/demo_humanoid.json";
      s->initial_animation = anims[i % 3];
      s->initial_skin = skins[i % 3];
      s->on_event("Anim_event", [](const eng::EventKey&) {});
      go->transform().set_position({static_cast<float>(i % 20), static_cast<float>(i / 20) * 0.3f, 0});
      go->transform().set_local_scale({i % 2 ? -1.0f : 1.0f, 1, 1});
      s->advance(0.037f * static_cast<float>(i));
      skeletons.push_back(s);
    }
  }
  std::unique_ptr<eng::Engine> engine;
  std::vector<eng::SkeletonAnimation*> skeletons;
};

void BM_SkeletonUpdate(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (auto* s : crowd.skeletons) {
      s->advance(kFrame);
      s->update_pose();
    }
  }
  state.counters["skeletons"] = static_cast<double>(state.range(0));
}

void BM_SkeletonDrawItems(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  eng::DrawList items;  // as the renderer's frame list: written in place
  for (auto _ : state) {
    items.clear();
    for (auto* s : crowd.skeletons) s->build_draw_items(items);
    benchmark::DoNotOptimize(items.vertices().data());
  }
  state.counters["skeletons"] = static_cast<double>(state.range(0));
  state.counters["vertices"] = static_cast<double>(items.vertices().size());
}

// What a frame costs: the animation phase, the poses, and the draw items.
void BM_SkeletonFrame(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  eng::AnimationSystem& sys = *eng::AnimationSystem::of(crowd.engine->world());
  eng::DrawList items;
  for (auto _ : state) {
    for (auto* s : crowd.skeletons) s->advance(kFrame);
    sys.after_late_update();
    items.clear();
    sys.build_draw_items(items);
    benchmark::DoNotOptimize(items.vertices().data());
  }
  state.counters["skeletons"] = static_cast<double>(state.range(0));
}

// The energy bar's habit: a fresh 0.2 s fill tween every frame.
void BM_TweenPerFrame(benchmark::State& state) {
  Crowd crowd(0);
  eng::GameObject* bar = crowd.engine->world().create("Bar");
  float fill = 0;
  eng::Tweens& tweens = eng::AnimationSystem::of(crowd.engine->world())->tweens();
  for (auto _ : state) {
    eng::tween::fill(bar, [&] { return fill; }, [&](float v) { fill = v; }, 1, 0.2f);
    tweens.update(kFrame, kFrame);
  }
  state.counters["pool"] = static_cast<double>(tweens.pool_size());
}

}  // namespace

BENCHMARK(BM_SkeletonUpdate)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkeletonDrawItems)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkeletonFrame)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenPerFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
