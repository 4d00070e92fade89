#include "engine/app/platform.hpp"

#include "engine/anim/animation_system.hpp"
#include "engine/anim/texture_lookup.hpp"
#include "engine/app/engine.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui_backend.hpp"

namespace eng {
namespace {

// Input reports screen pixels with y up; the UI wants window pixels with y down.
void feed_ui_pointers(EventSystem& ui) {
  float h = ui.screen_size().y;
  for (const PointerEvent& e : Input::pointer_events()) {
    if (e.button != MouseButton::Left && e.kind != PointerEvent::Kind::Move &&
        e.kind != PointerEvent::Kind::Scroll)
      continue;
    UiPointerEvent u;
    u.pointer = e.pointer == kMousePointerId ? UiPointerEvent::kMouse : e.pointer;
    u.position = {e.position.x, h - e.position.y};
    switch (e.kind) {
      case PointerEvent::Kind::Down: u.phase = PointerPhase::Down; break;
      case PointerEvent::Kind::Move: u.phase = PointerPhase::Move; break;
      case PointerEvent::Kind::Up: u.phase = PointerPhase::Up; break;
      case PointerEvent::Kind::Scroll:
        u.phase = PointerPhase::Wheel;
        u.wheel = e.scroll;
        break;
      case PointerEvent::Kind::Click:
        ui.click(e.path);
        continue;
    }
    ui.push(u);
  }
}

// The UI's textures and texts come from the renderer's caches.
class RendererUiBackend final : public UiBackend {
 public:
  TextureId texture(const std::string& path) override {
    Renderer* r = Renderer::get();
    return r ? r->texture(path) : 0;
  }
  TextureId text_texture(const std::string& font, int size, const std::string& utf8, int wrap_width,
                         UiLineAlign align, Vec2& size_px) override {
    Renderer* r = Renderer::get();
    if (!r) return 0;
    TextAlign lines = align == UiLineAlign::Center  ? TextAlign::Center
                      : align == UiLineAlign::Right ? TextAlign::Right
                                                    : TextAlign::Left;
    TextImage img = r->text({font, size, lines, wrap_width}, utf8);
    size_px = {static_cast<float>(img.width), static_cast<float>(img.height)};
    return img.texture;
  }
};

// Hands the UI's draw items to the renderer each drawn frame, and keeps the
// UI's idea of the screen size in step with the window. The UI lays out in
// canvas units from the top left, y down; the renderer's UI pass wants its own
// canvas units from the bottom left, y up.
class UiDrawBridge final : public Subsystem {
 public:
  explicit UiDrawBridge(EventSystem& ui) : ui_(ui) { ui_.set_backend(&backend_); }
  const char* name() const override { return "UiDraw"; }
  void begin_frame() override {
    if (Renderer* r = Renderer::get())
      ui_.set_screen_size({static_cast<float>(r->width()), static_cast<float>(r->height())});
  }
  void render() override {
    Renderer* r = Renderer::get();
    if (!r) return;
    float us = ui_.scale(), rs = r->ui_scale();
    float h = static_cast<float>(r->height());
    for (const DrawItem& item : ui_.build_draw_items()) {
      DrawItem out = item;
      out.pass = DrawPass::Ui;
      for (Vertex& v : out.vertices) {
        Vec2 px = v.pos * us;
        v.pos = {px.x / rs, (h - px.y) / rs};
      }
      r->submit(out);
    }
  }

 private:
  EventSystem& ui_;
  RendererUiBackend backend_;
};

// Skeletons are drawn through the renderer, with its textures.
class SkeletonDrawBridge final : public Subsystem {
 public:
  explicit SkeletonDrawBridge(AnimationSystem& anim) : anim_(anim) { install_lookup(); }
  const char* name() const override { return "SkeletonDraw"; }
  void render() override {
    Renderer* r = Renderer::get();
    if (!r) return;
    // Attachments keep their texture ids: when pages went, they look them up again.
    if (r->textures().drops() != drops_seen_) {
      drops_seen_ = r->textures().drops();
      invalidate_texture_lookups();
    }
    const Camera* cam = Camera::main();
    const Rect view = cam ? cam->world_rect() : Rect{};
    anim_.build_draw_items(r->draw_list(), cam ? &view : nullptr);
  }
  // The renderer drops unused textures with the old scene: ids are looked up afresh.
  void on_scene_unloaded() override { install_lookup(); }

 private:
  static void install_lookup() {
    set_texture_lookup([](const std::string& path) -> TextureId {
      Renderer* r = Renderer::get();
      return r ? r->texture(path) : 0;
    });
  }
  AnimationSystem& anim_;
  uint64_t drops_seen_ = 0;
};

}  // namespace

std::unique_ptr<Renderer> open_renderer(Engine& engine) {
  return open_renderer(engine, Renderer::load_settings());
}

std::unique_ptr<Renderer> open_renderer(Engine& engine, RenderSettings settings) {
  const RunConfig& c = engine.config();
  auto r = Renderer::open(engine.world(), {c.headless, c.width, c.height, c.fullscreen},
                          std::move(settings));
  if (!r) return nullptr;
  Renderer* raw = r.get();
  if (!raw->headless()) engine.wall_clock = [raw] { return raw->now(); };
  engine.toggle_fullscreen = [raw] { raw->toggle_fullscreen(); };
  raw->on_close = [&engine] {
    engine.wall_clock = nullptr;
    engine.toggle_fullscreen = nullptr;
  };
  return r;
}

bool wants_audio_device(const RunConfig& c) { return !c.headless && !c.mute; }

bool install_platform(Engine& engine) {
  const RunConfig& c = engine.config();
  // Input first: every frame starts by taking the events of that frame.
  InputSetup input;
  input.headless = c.headless;
  input.width = c.width;
  input.height = c.height;
  input.script = c.input_script;
  input.record = c.record_file;
  input.quit = [&engine] { engine.request_quit(); };
  // Looked up when F11 comes: the renderer sets the toggle after the input starts.
  input.toggle_fullscreen = [&engine] {
    if (engine.toggle_fullscreen) engine.toggle_fullscreen();
  };
  if (!install_input(engine.world(), std::move(input))) return false;
  // Physics runs headless too: every test and replay steps it.
  PhysicsWorld::install(engine.world());
  install_audio(engine.world(), wants_audio_device(c));
  // Animation runs headless too: events and tweens drive game logic.
  AnimationSystem& anim = install_animation(engine.world());
  // The UI runs headless too: scripted clicks go through it.
  EventSystem& ui = install_ui(engine.world(), {static_cast<float>(c.width), static_cast<float>(c.height)});
  // The UI takes this frame's pointers from the input module, then dispatches.
  engine.world().set_ui_hook([&ui] {
    feed_ui_pointers(ui);
    ui.dispatch();
  });
  // The renderer owns the window (or the headless surface), the frame
  // limiter and the fullscreen toggle.
  auto renderer = open_renderer(engine);
  if (!renderer) return false;
  // Before the renderer, so the UI's items are in this frame's list.
  engine.world().add_subsystem(std::make_unique<SkeletonDrawBridge>(anim));
  engine.world().add_subsystem(std::make_unique<UiDrawBridge>(ui));
  engine.world().add_subsystem(std::move(renderer));
  return true;
}

}  // namespace eng
