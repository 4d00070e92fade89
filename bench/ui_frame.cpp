// One UI frame of a HUD-like canvas (about 60 shown elements: bars with
// fills, buff icons, combo and FPS texts, enemy bars, the touch layout with
// joystick, buttons and radial cooldown overlays, and hidden panels): layout,
// dispatch of a joystick drag and a button press, and the draw-item build.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/alpha_group.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_backend.hpp"

using namespace eng;

namespace {

// Hands out fixed texture ids and sizes worked out by formula, so no image is loaded and no glyph
// rasterised while the canvas is being timed.
class NullBackend final : public UiBackend {
 public:
  TextureId texture(const std::string&) override { return 1; }
  TextureId text_texture(const std::string&, int size, const std::string& utf8, int, UiLineAlign,
                         Vec2& size_px) override {
    // The width counts UTF-8 bytes, not characters: at size 20, "12" measures 24 by 24 pixels,
    // while "连击" is six bytes long and measures 72 by 24.
    size_px = {0.6f * size * utf8.size(), 1.2f * size};
    return 2;
  }
};

// The constructor builds the whole canvas; feed_input then drives it through ui and fills, which
// point at objects living in world. The click listeners capture this and set_backend gets the
// address of a member, so a Hud has to stay where it was constructed.
struct Hud {
  World world;
  EventSystem* ui = nullptr;
  NullBackend backend;
  Joystick* stick = nullptr;
  std::vector<Image*> fills;
  int clicks = 0;

  // One point serves as both anchors and the pivot, so the element keeps its own size and pos is
  // the gap between that point of the parent and the same point of the element. With anchor {1, 0}
  // and pos {-100, 100}, the element's bottom right corner sits 100 left of and 100 above the
  // parent's.
  GameObject* rect(const char* name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 pos) {
    GameObject* go = world.create(name, &parent->transform());
    auto* rt = go->add_component<RectTransform>();
    rt->anchor_min = rt->anchor_max = rt->pivot = anchor;
    rt->size = size;
    rt->set_anchored_position(pos);
    return go;
  }
  Image* image(GameObject* parent, const char* name, Vec2 anchor, Vec2 size, Vec2 pos) {
    return rect(name, parent, anchor, size, pos)->add_component<Image>();
  }
  Text* text(GameObject* parent, const char* s) {
    GameObject* go = world.create("Text", &parent->transform());
    Text* t = go->add_component<Text>();
    t->text = s;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
  }
  void bar(GameObject* parent, Vec2 pos) {
    Image* back = image(parent, "Bar", {0, 1}, {500, 30}, pos);
    back->color = {0.1f, 0.1f, 0.1f, 0.8f};
    Image* fill = image(&back->game_object(), "Fill", {0, 1}, {500, 30}, {});
    fill->fill_method = FillMethod::Horizontal;
    // Only the fill is registered, since feed_input changes the amount of each image in this list
    // every frame; the back stays as it is.
    fills.push_back(fill);
  }
  Button* button(GameObject* parent, const char* name, Vec2 pos, const char* label, bool overlay) {
    Image* img = image(parent, name, {1, 0}, {160, 160}, pos);
    auto* b = img->game_object().add_component<Button>();
    b->on_click.add_listener(Delegate<>::keyed(this, name, [this] { ++clicks; }));
    text(&img->game_object(), label);
    if (overlay) {
      Image* cd = image(&img->game_object(), "cd", {0.5f, 0.5f}, {160, 160}, {});
      cd->fill_method = FillMethod::Radial360;
      cd->fill_origin = 2;
      cd->color = {0, 0, 0, 0.5f};
      // The overlay is as large as the button it covers, so it is left out of hit testing and a
      // press goes to the button.
      cd->raycast_target = false;
      fills.push_back(cd);
    }
    return b;
  }

  // The UI and its backend are in place before the first element is created. Positions below are
  // in 1920x1080 canvas units, and feed_input repeats some of them as numbers, so moving the
  // joystick or the Attack button means changing both places.
  Hud() {
    ui = &install_ui(world, {1920, 1080});
    ui->set_backend(&backend);
    GameObject* c = world.create("Canvas");
    c->add_component<Canvas>();
    bar(c, {40, -40});
    bar(c, {40, -80});
    bar(c, {40, -120});
    for (int i = 0; i < 4; ++i)
      text(&image(c, "Buff", {0, 1}, {64, 64}, {40 + 80.0f * i, -170})->game_object(), "3");
    GameObject* combo = rect("Combo", c, {1, 0.5f}, {300, 120}, {-60, 200});
    combo->add_component<AlphaGroup>()->alpha = 0.8f;
    text(combo, "12");
    text(combo, "连击");
    for (int i = 0; i < 4; ++i) {
      Image* e = image(c, "Enemy", {1, 1}, {400, 50}, {-40, -40 - 60.0f * i});
      image(&e->game_object(), "Head", {0, 0.5f}, {48, 48}, {});
      text(&e->game_object(), "斧头_1");
      Image* hp = image(&e->game_object(), "Health", {0, 0}, {350, 20}, {50, 10});
      hp->fill_method = FillMethod::Horizontal;
      fills.push_back(hp);
    }
    Image* fps = image(c, "Fps", {0, 1}, {200, 40}, {40, -230});
    text(&fps->game_object(), "FPS:59.87");
    for (const char* n : {"Setting", "Phone", "Achievement", "Help"})
      button(c, n, {-40, 900}, n, false);
    // Touch layout.
    GameObject* android = rect("android_part", c, {0, 0}, {1920, 1080}, {});
    // Spans 100 to 400 on both axes, which puts its centre at the (250, 250) that feed_input
    // presses.
    Image* ring = image(android, "Joystick", {0, 0}, {300, 300}, {100, 100});
    Image* knob = image(&ring->game_object(), "Knob", {0.5f, 0.5f}, {120, 120}, {});
    stick = ring->game_object().add_component<Joystick>();
    stick->handle = knob->game_object().get_component<RectTransform>();
    stick->dead_zone = 0.1f;
    button(android, "Attack", {-100, 100}, "攻", false);
    button(android, "Run", {-300, 100}, "跑", false);
    button(android, "Eye", {-100, 300}, "眼", true);
    button(android, "Card", {-300, 300}, "牌", true);
    button(android, "Shoes", {-500, 300}, "鞋", true);
    // Hidden: keyboard hints and the pause panel with sliders and toggles.
    GameObject* pc = rect("pc_part", c, {0, 0}, {1920, 1080}, {});
    for (int i = 0; i < 7; ++i) image(pc, "Key", {1, 0}, {80, 80}, {-100 - 90.0f * i, 100});
    // The panel is filled first and switched off afterwards, so its elements exist in the world
    // but are hidden during the runs.
    pc->set_active(false);
    GameObject* pause = rect("Pause", c, {0.5f, 0.5f}, {800, 600}, {});
    for (int i = 0; i < 2; ++i)
      image(pause, "Slider", {0.5f, 0.5f}, {400, 40}, {0, 100.0f * i})
          ->game_object()
          .add_component<Slider>();
    for (int i = 0; i < 4; ++i)
      image(pause, "Toggle", {0.5f, 0.5f}, {60, 60}, {-150 + 100.0f * i, -150})
          ->game_object()
          .add_component<Toggle>();
    pause->set_active(false);
  }
};

// Window pixels of a canvas point (y up).
Vec2 px(Hud& h, Vec2 c) { return h.ui->to_window(c); }

// Queues one frame's events without handling them; the caller has to dispatch afterwards. Pointer
// 0 circles the joystick once every 60 frames while pointer 1 taps Attack. Frames must count up
// from 0, so that the first call presses both before anything moves or lifts.
void feed_input(Hud& h, int64_t frame) {
  const Vec2 centre{250, 250};
  float t = static_cast<float>(frame % 60) / 60.0f;
  if (frame % 60 == 0) h.ui->push({0, PointerPhase::Down, px(h, centre), {}});
  // The finger stays 120 units from the centre, inside the ring's half-width of 150. Frame 15
  // gives t = 0.25, a turn of 90 degrees.
  h.ui->push({0, PointerPhase::Move, px(h, centre + rotate_right(360 * t) * 120), {}});
  // The middle of Attack: its right edge is at 1920 - 100 = 1820 and its bottom at 100, so half of
  // 160 inwards gives (1740, 180).
  const Vec2 attack{1740, 180};
  if (frame % 10 == 0) h.ui->push({1, PointerPhase::Down, px(h, attack), {}});
  if (frame % 10 == 5) h.ui->push({1, PointerPhase::Up, px(h, attack), {}});
  // Amounts climb from 0.5 to about 0.99 over 60 frames and then drop back, so no two frames in a
  // row have the same fills.
  for (size_t i = 0; i < h.fills.size(); ++i) h.fills[i]->set_fill_amount(0.5f + 0.5f * t);
}

// The Hud is built once, outside the timed loop. Dispatch comes before the build, so the draw
// items are made after the frame's input has been handled.
void BM_UiFrame(benchmark::State& state) {
  Hud h;
  int64_t frame = 0;
  size_t items = 0;
  for (auto _ : state) {
    feed_input(h, frame++);
    h.ui->dispatch();
    items = h.ui->build_draw_items().size();
    benchmark::DoNotOptimize(items);
  }
  state.counters["elements"] = static_cast<double>(h.ui->layout().nodes().size());
  state.counters["draw_items"] = static_cast<double>(items);
  // Grows with the number of iterations, about one for every ten frames if each tap lands.
  state.counters["clicks"] = h.clicks;
}
BENCHMARK(BM_UiFrame);

// Takes the same input as BM_UiFrame but skips the draw-item build, so the gap between the two
// shows roughly what the build costs. Queueing the events is part of the time here too.
void BM_UiDispatchOnly(benchmark::State& state) {
  Hud h;
  int64_t frame = 0;
  for (auto _ : state) {
    feed_input(h, frame++);
    h.ui->dispatch();
  }
}
BENCHMARK(BM_UiDispatchOnly);

// No input is fed and no fill changes, so this times repeated builds of a canvas that stays the
// same.
void BM_UiBuildOnly(benchmark::State& state) {
  Hud h;
  for (auto _ : state) benchmark::DoNotOptimize(h.ui->build_draw_items().data());
}
BENCHMARK(BM_UiBuildOnly);

}  // namespace

BENCHMARK_MAIN();
