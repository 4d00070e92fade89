#pragma once
// The renderer: an SDL_Renderer on a window, or a software renderer on a
// memory surface when headless, so a headless screenshot is drawn by the same
// code as a windowed frame. It also owns the window, the frame limiter and
// the fullscreen toggle (the platform layer hands both to the frame loop).
//
// A drawn frame: every Drawable submits draw items; the items are sorted
// (pass, sorting layer, order in layer, depth far to near, submission order);
// the World pass is drawn through the main camera into its viewport (the
// letterbox), then the Ui pass over the whole window. Consecutive items on the
// same texture page go to SDL in one call.
//
// Coordinates of the two passes:
//   World: world units, seen by the main camera.
//   Ui:    canvas units with the origin at the window's bottom-left and y up;
//          one unit is ui_scale() pixels, so the canvas is ui_canvas_size()
//          units big and a 1920x1080 layout fills a 16:9 window of any size.
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sdl_handles.hpp"
#include "engine/render/text.hpp"
#include "engine/render/textures.hpp"
#include "engine/scene/world.hpp"

namespace eng {

class Camera;

// What the renderer draws on: a window, or a memory surface of that size.
struct RenderTarget {
  bool headless = true;
  int width = 1280, height = 720;
  bool fullscreen = false;  // a window that starts fullscreen
};

// Seconds the frame limiter sleeps after a frame that took `elapsed` seconds.
// Without vsync it fills the frame's share of the target rate. With vsync the
// present has already waited for the display, so the limiter adds nothing,
// except after a present that came back far sooner than the display refreshes
// (a minimised window, a driver that ignores vsync): then it sleeps up to half
// a refresh, so the loop never spins. refresh_hz 0: not known (taken as 60).
double frame_pacing_wait(double elapsed, int target_fps, bool vsync, int refresh_hz);

struct RenderSettings {
  std::string font = kDefaultFontPath;  // default font for every text
  Vec2 ui_reference{1920, 1080};        // the canvas size UI layouts are made for
  // How the canvas follows a window of another aspect: 0 keeps the reference
  // width, 1 the reference height (a wide phone gets a wider canvas, the HUD
  // keeps its height), values between blend the two.
  float ui_match = 1.0f;
  // Pixels; 1 MB per page. Small pages fill up tightly and go as soon as the
  // view leaves their images behind (the larger the page, the more of it idles).
  int atlas_page_size = 512;
  Color clear_color{0, 0, 0, 1};  // outside the camera's viewport (the letterbox bars)
};

class Renderer final : public Subsystem {
 public:
  struct Stats {
    int items = 0;       // draw items of the last drawn frame
    int draw_calls = 0;  // SDL_RenderGeometry calls of the last drawn frame
    int copies = 0;      // quads drawn as rectangle copies or fills (software renderer)
    int polygons = 0;    // outlines filled as one polygon each (our own software filling)
    int vertices = 0;
    TextureCache::Stats textures;
    size_t text_strings = 0;
  };

  // Opens the window (or the headless surface) that draws the world's
  // objects. nullptr when it cannot (the reason is logged). A run's
  // renderer comes from open_renderer() in engine/app/platform.hpp, which
  // also hooks up the frame loop.
  static std::unique_ptr<Renderer> open(World& world, const RenderTarget& target,
                                        RenderSettings settings = load_settings());
  // The settings in data/render.json where present, else the defaults.
  static RenderSettings load_settings();
  // The renderer of the current world; nullptr when nothing draws.
  static Renderer* get();

  ~Renderer() override;
  const char* name() const override { return "Renderer"; }
  void begin_frame() override;
  void render() override;
  // Saves the frame just drawn as a PNG (before it is presented).
  bool capture(const std::string& png_path) override;
  // The frame just drawn, read back from the renderer.
  PixelImage read_pixels();
  void end_frame() override;
  void on_scene_unloaded() override;

  // Output size in pixels (the window's drawable size, or the headless size).
  int width() const { return width_; }
  int height() const { return height_; }
  bool headless() const { return window_ == nullptr; }
  // Seconds since the renderer opened, by the wall clock (frame pacing).
  double now() const;
  // Between fullscreen and a window; nothing headless.
  void toggle_fullscreen();
  // Presents in step with the display (on) or as soon as drawn, the frame
  // limiter pacing (off). True when vsync is in use afterwards; headless
  // (nothing presented) and a renderer that refuses it keep the limiter.
  bool set_vsync(bool on);
  bool vsync() const { return vsync_; }
  // Called when the renderer goes, so whoever holds its clock or toggle drops them.
  std::function<void()> on_close;
  const RenderSettings& settings() const { return settings_; }

  float ui_scale() const;
  Vec2 ui_canvas_size() const;

  // Items for this frame's drawing. Drawables submit from draw(); anything
  // else may submit after the frame's begin_frame. The list is emptied after
  // each drawn frame and at the start of every frame.
  void submit(const DrawItem& item) { list_.add(item); }
  // The frame's list itself, for producers that write items in place.
  DrawList& draw_list() { return list_; }
  void submit(const DrawKey& key, TextureId texture, std::span<const Vertex> vertices,
              std::span<const int> indices = {}, std::span<const Outline> outlines = {}) {
    list_.add(key, texture, vertices, indices, outlines);
  }
  // Corners in order bottom-left, bottom-right, top-right, top-left.
  void submit_quad(const DrawKey& key, TextureId texture, const Vec2 corners[4], Color color,
                   const Vec2* uvs = nullptr) {
    list_.add_quad(key, texture, corners, color, uvs);
  }

  // Textures by asset path ("assets/textures/..."), 0 when missing (logged).
  TextureId texture(const std::string& path) { return textures_->load(path); }
  TextureCache& textures() { return *textures_; }
  // A string's texture and size in pixels (for the UI and world text).
  TextImage text(const TextStyle& style, const std::string& utf8) {
    return text_->get(style, utf8, frame_);
  }
  Vec2 measure_text(const TextStyle& style, const std::string& utf8) {
    return text_->measure(style, utf8);
  }
  TextCache& text_cache() { return *text_; }

  // While drawing: the camera the World pass uses (nullptr: the world is not
  // drawn) and the world rectangle it sees, for culling.
  const Camera* camera() const { return camera_; }
  bool in_view(const Rect& world_bounds) const;

  // Counts drawn frames; textures and texts remember when they were last used.
  uint32_t frame() const { return frame_; }
  const Stats& stats() const { return stats_; }
  SDL_Renderer* sdl_renderer() const { return renderer_.get(); }

 private:
  Renderer(World& world, const RenderTarget& target, RenderSettings settings);
  bool open_window();
  bool open_headless();
  void finish_open();
  void refresh_size();
  void collect();
  void draw_sorted();

  struct Scratch;
  World& world_;
  RenderTarget target_;
  RenderSettings settings_;
  std::unique_ptr<Scratch> scratch_;
  WindowPtr window_;
  SurfacePtr surface_;  // headless target
  SdlRendererPtr renderer_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextCache> text_;
  DrawList list_;
  int width_ = 0, height_ = 0;
  const Camera* camera_ = nullptr;
  Rect view_;  // world rectangle the camera sees while drawing
  uint32_t frame_ = 0;
  uint32_t sweep_at_ = 0;  // the first frame of a new scene; its end drops unused textures
  bool drawn_ = false;     // this frame was drawn (present it)
  bool video_ = false;     // the video subsystem was started here
  bool software_ = false;  // SDL's software renderer (headless, or a window without a GPU)
  bool vsync_ = false;     // presents wait for the display's refresh
  int refresh_hz_ = 0;     // the window's display, 0 when not known
  bool no_camera_reported_ = false;
  bool geometry_failure_reported_ = false;  // a refused batch is logged once, not every frame
  Stats stats_;
  double freq_ = 1, frame_start_ = 0;
  // Windowed: time spent filling and presenting the drawn frames (logged at the end).
  double fill_seconds_ = 0, present_seconds_ = 0;
  long filled_frames_ = 0;
  uint64_t start_ = 0;
};

}  // namespace eng
