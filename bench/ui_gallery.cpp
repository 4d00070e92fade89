// The gallery's whole UI (data/scenes/Gallery.json: fills, an alpha group,
// a button, a toggle, a slider, wrapped and centred texts, the joystick) in a
// headless engine with the real platform, so texts come from the renderer's
// text cache. Each iteration is one frame's UI work: a joystick drag, a
// button tap every ten frames and a slider drag go in; dispatch, layout and
// the draw-item build come out. The rasterised texts stay cached, as they do
// in play. A second benchmark runs whole headless frames of the scene (every
// phase but drawing) for scale.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/app/engine.hpp"
#include "engine/app/platform.hpp"
#include "engine/core/log.hpp"
#include "engine/io/files.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/serialize.hpp"
#include "engine/ui/event_system.hpp"

using namespace eng;

namespace {

struct Gallery {
  std::unique_ptr<Engine> engine;
  EventSystem* ui = nullptr;

  Gallery() {
    Log::set_stderr_enabled(false);
    RunConfig cfg;
    cfg.headless = true;
    cfg.width = 1920;
    cfg.height = 1080;
    const std::string content = std::string(GAME_SOURCE_DIR) + "/data";
    files::set_data_path(content);
    load_layers_file(content + "/layers.json");
    PrefabLibrary::set_folder(content + "/templates");
    engine = std::make_unique<Engine>(cfg);
    engine->world().set_scene_folder(content + "/scenes");
    if (!install_platform(*engine)) std::abort();
    engine->world().load_scene_now("Gallery");
    engine->step(3);  // starts run, texts are rasterised once
    ui = engine->world().subsystem<EventSystem>();
    ui->build_draw_items();
  }
};

// Window pixels (y down) of a canvas point (y up) at 1920x1080.
Vec2 px(const Gallery& g, Vec2 canvas) { return g.ui->to_window(canvas); }

void feed_input(Gallery& g, int64_t frame) {
  // The stick (centre 182, 170) circles at 0.8 of its radius; pressed anew each second.
  const Vec2 stick{182, 170};
  float t = static_cast<float>(frame % 60) / 60.0f;
  float a = 6.2831853f * t;
  if (frame % 60 == 0) g.ui->push({0, PointerPhase::Down, px(g, stick), {}});
  g.ui->push({0, PointerPhase::Move, px(g, stick + Vec2{std::cos(a), std::sin(a)} * 96), {}});
  // The button (1520..1896 x 872..944) tapped by a second finger.
  const Vec2 button{1700, 908};
  if (frame % 10 == 0) g.ui->push({1, PointerPhase::Down, px(g, button), {}});
  if (frame % 10 == 5) g.ui->push({1, PointerPhase::Up, px(g, button), {}});
  // The slider (1532..1884 at y 668) dragged back and forth by the mouse.
  const Vec2 slider{1540 + 330 * t, 668};
  if (frame % 60 == 0) g.ui->push({UiPointerEvent::kMouse, PointerPhase::Down, px(g, slider), {}});
  g.ui->push({UiPointerEvent::kMouse,
              frame % 60 == 59 ? PointerPhase::Up : PointerPhase::Move,
              px(g, slider),
              {}});
}

void BM_GalleryUiFrame(benchmark::State& state) {
  Gallery g;
  int64_t frame = 0;
  size_t items = 0;
  for (auto _ : state) {
    feed_input(g, frame++);
    g.ui->dispatch();
    items = g.ui->build_draw_items().size();
    benchmark::DoNotOptimize(items);
  }
  state.counters["elements"] = static_cast<double>(g.ui->layout().nodes().size());
  state.counters["draw_items"] = static_cast<double>(items);
}
BENCHMARK(BM_GalleryUiFrame);

void BM_GalleryUiDispatchOnly(benchmark::State& state) {
  Gallery g;
  int64_t frame = 0;
  for (auto _ : state) {
    feed_input(g, frame++);
    g.ui->dispatch();
  }
}
BENCHMARK(BM_GalleryUiDispatchOnly);

void BM_GalleryUiBuildOnly(benchmark::State& state) {
  Gallery g;
  for (auto _ : state) benchmark::DoNotOptimize(g.ui->build_draw_items().data());
}
BENCHMARK(BM_GalleryUiBuildOnly);

// Whole frames without drawing: skeletons, animators, tweens, routines, UI dispatch.
void BM_GalleryHeadlessFrame(benchmark::State& state) {
  Gallery g;
  for (auto _ : state) g.engine->frame();
}
BENCHMARK(BM_GalleryHeadlessFrame);

}  // namespace

BENCHMARK_MAIN();
