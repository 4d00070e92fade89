#include "engine/render/renderer.hpp"
#include "engine/io/content_files.hpp"
#include "engine/io/content_stream.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <thread>
#include <typeinfo>

#include "engine/core/log.hpp"
#include "engine/io/files.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/soft_raster.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/time/time.hpp"

namespace eng {

// The engine is a static library: a component's object file, and with it its
// registration under its scene-file name, is only linked into a program when
// something refers to it. Naming the classes here (the renderer is always
// linked) keeps every render component available to scene files.
extern const std::type_info* const kRenderComponents[];
const std::type_info* const kRenderComponents[] = {&typeid(Camera), &typeid(SpriteRenderer),
                                                   &typeid(LineRenderer), &typeid(ParticleSystem),
                                                   &typeid(TextRenderer)};

Drawable::~Drawable() = default;

// Per-frame arrays, kept between frames so drawing allocates nothing once warm.
struct Renderer::Scratch {
  std::vector<const TextureCache::Region*> regions;
  std::vector<int> next_textured;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  // Our own pixel filling on the headless software target (see soft_raster.hpp).
  SoftRaster raster;
  std::vector<std::pair<SDL_Texture*, Texels>> texels;  // this frame's look-ups
  bool sdl_pending = false;  // SDL drew since our filling last did (flush before we draw)
  // Whether a component's type draws, remembered by type (a failed dynamic_cast
  // walks the whole class tree, and a crowd has thousands of components).
  struct TypeSlot {
    const std::type_info* type = nullptr;
    bool drawable = false;
  };
  TypeSlot drawable_types[128];
  Drawable* drawable(Component* c) {
    const std::type_info* t = &typeid(*c);
    TypeSlot& slot = drawable_types[(reinterpret_cast<uintptr_t>(t) >> 4) & 127];
    if (slot.type != t) slot = {t, dynamic_cast<Drawable*>(c) != nullptr};
    return slot.drawable ? static_cast<Drawable*>(c) : nullptr;
  }

  // The texels of a texture we can read (a page on the software renderer);
  // no pixels for any other.
  Texels texels_of(SDL_Texture* t) {
    for (auto& [tex, px] : texels)
      if (tex == t) return px;
    Texels px;
    Uint32 format = 0;
    int access = 0;
    void* data = nullptr;
    int pitch = 0;
    if (t && SDL_QueryTexture(t, &format, &access, &px.width, &px.height) == 0 &&
        format == SDL_PIXELFORMAT_ARGB8888 && access == SDL_TEXTUREACCESS_STREAMING &&
        SDL_LockTexture(t, nullptr, &data, &pitch) == 0) {
      // The software renderer's texture is a surface: the pointer stays good after unlocking.
      SDL_UnlockTexture(t);
      px.pixels = static_cast<const uint32_t*>(data);
      px.pitch = pitch / 4;
    }
    texels.emplace_back(t, px);
    return px;
  }
};

namespace {

// Images not drawn for this many frames (3 s at 60 fps) give their pages back;
// the check runs every kEvictEvery drawn frames.
constexpr uint32_t kIdleFrames = 180;
constexpr uint32_t kEvictEvery = 30;

// Rounded to nearest as std::lround would, without a library call (c * 255 is never negative).
Uint8 to_byte(float c) { return static_cast<Uint8>(clamp01(c) * 255.0f + 0.5f); }

SDL_Color to_sdl(Color c) { return {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)}; }

// SDL's software renderer (2.26) turns two triangles that form an exact
// axis-aligned rectangle into a rectangle copy, which can mirror but not turn:
// a texture turned by 90 or 270 degrees comes out mirrored for one of the two
// diagonals. Such a quad is nudged by a hundredth of a pixel, which keeps it
// on the triangle path (invisible on screen).
void avoid_quad_blit(SDL_Vertex* v) {
  const float eps = 1e-4f;
  auto same = [&](float a, float b) { return std::fabs(a - b) < eps; };
  const SDL_FPoint &p0 = v[0].position, &p1 = v[1].position;
  const SDL_FPoint &t0 = v[0].tex_coord, &t1 = v[1].tex_coord;
  bool horizontal = same(p0.y, p1.y), vertical = same(p0.x, p1.x);
  if (!horizontal && !vertical) return;  // turned by some other angle: triangles anyway
  bool turned = horizontal ? same(t0.x, t1.x) : same(t0.y, t1.y);
  if (turned) v[2].position.x += 0.01f;
}

// The same renderer maps textures wrongly on big triangles: the two halves
// of a large backdrop come out with different texture offsets (its fixed-point
// interpolation runs out of range when the triangle's pixel area times the
// texture's size is large). An axis-aligned quad is therefore cut to the
// viewport (plus a margin) and drawn as a grid of cells of at most kCell
// pixels across (and kTall down), their texture coordinates interpolated; the
// picture is unchanged. Cells are only as many as needed: the renderer's
// triangles can leave a faint line along an edge that two of them share.
// Returns false (and changes nothing) for a quad that is not such a rectangle.
bool split_rect_quad(std::vector<SDL_Vertex>& verts, std::vector<int>& indices, int base, float w,
                     float h) {
  const SDL_Vertex* v = &verts[base];
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (int k = 1; k < 4; ++k) {
    x0 = std::min(x0, v[k].position.x), x1 = std::max(x1, v[k].position.x);
    y0 = std::min(y0, v[k].position.y), y1 = std::max(y1, v[k].position.y);
  }
  constexpr float kCell = 384, kTall = 640, kMargin = 4;
  float cx0 = std::max(x0, -kMargin), cx1 = std::min(x1, w + kMargin);
  float cy0 = std::max(y0, -kMargin), cy1 = std::min(y1, h + kMargin);
  if (cx1 - cx0 <= kCell && cy1 - cy0 <= kTall && cx0 == x0 && cx1 == x1 && cy0 == y0 && cy1 == y1)
    return false;  // small and inside: as it is
  if (x1 - x0 < 1 || y1 - y0 < 1) return false;
  // Texture coordinates at three corners; a quad turned by another angle has no such corners.
  const float eps = 1e-3f;
  auto corner = [&](float x, float y) -> const SDL_Vertex* {
    for (int k = 0; k < 4; ++k)
      if (std::fabs(v[k].position.x - x) < eps && std::fabs(v[k].position.y - y) < eps)
        return &v[k];
    return nullptr;
  };
  const SDL_Vertex *c00 = corner(x0, y0), *c10 = corner(x1, y0), *c01 = corner(x0, y1);
  if (!c00 || !c10 || !c01 || !corner(x1, y1)) return false;
  const SDL_FPoint t00 = c00->tex_coord, t10 = c10->tex_coord, t01 = c01->tex_coord;
  const SDL_Color color = c00->color;
  verts.resize(base);
  if (cx1 <= cx0 || cy1 <= cy0) return true;  // nothing on screen
  int nx = static_cast<int>(std::ceil((cx1 - cx0) / kCell));
  int ny = static_cast<int>(std::ceil((cy1 - cy0) / kTall));
  // SDL refuses a whole batch when one texture coordinate lies outside 0..1,
  // and the interpolation below can overshoot the quad's own coordinates by a
  // rounding step (a backdrop whose right edge is on screen then vanishes
  // with everything batched with it). The last row and column therefore sit
  // exactly on the clipped edge, and every coordinate stays inside the range
  // of the quad's corners.
  const SDL_FPoint t11 = corner(x1, y1)->tex_coord;
  auto bounds = [](float a, float b, float c, float d) {
    return std::pair{std::min({a, b, c, d}), std::max({a, b, c, d})};
  };
  const auto [u_lo, u_hi] = bounds(t00.x, t10.x, t01.x, t11.x);
  const auto [v_lo, v_hi] = bounds(t00.y, t10.y, t01.y, t11.y);
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) {
      float px = i == nx ? cx1 : cx0 + (cx1 - cx0) * i / nx;
      float py = j == ny ? cy1 : cy0 + (cy1 - cy0) * j / ny;
      float fx = std::clamp((px - x0) / (x1 - x0), 0.0f, 1.0f);
      float fy = std::clamp((py - y0) / (y1 - y0), 0.0f, 1.0f);
      SDL_Vertex o;
      o.position = {px, py};
      o.color = color;
      o.tex_coord = {std::clamp(t00.x + fx * (t10.x - t00.x) + fy * (t01.x - t00.x), u_lo, u_hi),
                     std::clamp(t00.y + fx * (t10.y - t00.y) + fy * (t01.y - t00.y), v_lo, v_hi)};
      verts.push_back(o);
    }
  // All first halves of a row, then all second halves: two consecutive
  // triangles never make a rectangle, which the renderer would blit with
  // its own rounding (cracks between the cells).
  for (int j = 0; j < ny; ++j)
    for (int half = 0; half < 2; ++half)
      for (int i = 0; i < nx; ++i) {
        int a = base + j * (nx + 1) + i, b = a + 1, c = a + nx + 1, d = c + 1;
        const int tri[2][3] = {{a, b, d}, {a, d, c}};
        for (int k : tri[half]) indices.push_back(k);
      }
  return true;
}


// An axis-aligned quad (mirrored or not, one colour, texture edges on whole
// texels) as a rectangle copy: SDL's software renderer copies rectangles many
// times faster than it fills triangles. The destination's edges are rounded
// each on its own, so quads that share an edge share it in pixels too (no
// cracks, no overlaps). Returns false for a quad that needs triangles (turned,
// sheared, shaded, or cut between texels).
struct QuadCopy {
  SDL_Rect src, dst;
  SDL_RendererFlip flip;
  SDL_Color color;
  float x0, x1, y0, y1;  // the quad's own edges, pixels
  float u[2], v[2];      // texture coordinates at its left/right and top/bottom edges
};

// One axis of a scaled copy cut to the visible range [lo, hi): the whole
// texels inside it (k0..k1 of the quad's n, counted along the axis) and their
// pixel edges. SDL scales a copy that reaches past the target through a
// temporary surface of the whole destination; cut, it never does. False when
// no whole texel is visible.
bool cut_axis(float p0, float p1, int n, int lo, int hi, int* k0, int* k1, int* e0, int* e1) {
  float step = (p1 - p0) / static_cast<float>(n);
  *k0 = std::clamp(static_cast<int>(std::ceil((lo - p0) / step - 1e-4f)), 0, n);
  *k1 = std::clamp(static_cast<int>(std::floor((hi - p0) / step + 1e-4f)), 0, n);
  if (*k1 <= *k0) return false;
  *e0 = static_cast<int>(std::lround(*k0 == 0 ? p0 : p0 + *k0 * step));
  *e1 = static_cast<int>(std::lround(*k1 == n ? p1 : p0 + *k1 * step));
  *e0 = std::max(*e0, lo);
  *e1 = std::min(*e1, hi);
  return *e1 > *e0;
}

bool quad_as_copy(const SDL_Vertex* v, int tex_w, int tex_h, QuadCopy* out) {
  const float eps = 1e-3f;
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (int k = 1; k < 4; ++k) {
    x0 = std::min(x0, v[k].position.x), x1 = std::max(x1, v[k].position.x);
    y0 = std::min(y0, v[k].position.y), y1 = std::max(y1, v[k].position.y);
  }
  // Each corner once, u following x alone and v following y alone.
  float u_at[2] = {0, 0}, v_at[2] = {0, 0};
  int seen = 0;
  for (int k = 0; k < 4; ++k) {
    const SDL_Vertex& p = v[k];
    bool left = std::fabs(p.position.x - x0) < eps, right = std::fabs(p.position.x - x1) < eps;
    bool top = std::fabs(p.position.y - y0) < eps, bottom = std::fabs(p.position.y - y1) < eps;
    if (left == right || top == bottom) return false;  // not a corner, or a degenerate quad
    int bit = (right ? 1 : 0) | (bottom ? 2 : 0);
    if (seen & (1 << bit)) return false;
    seen |= 1 << bit;
    const SDL_Color& c = p.color;
    const SDL_Color& c0 = v[0].color;
    if (c.r != c0.r || c.g != c0.g || c.b != c0.b || c.a != c0.a) return false;
  }
  // Texture coordinates: the same along each edge.
  for (int k = 0; k < 4; ++k) {
    bool right = std::fabs(v[k].position.x - x1) < eps, bottom = std::fabs(v[k].position.y - y1) < eps;
    u_at[right] = v[k].tex_coord.x;
    v_at[bottom] = v[k].tex_coord.y;
  }
  for (int k = 0; k < 4; ++k) {
    bool right = std::fabs(v[k].position.x - x1) < eps, bottom = std::fabs(v[k].position.y - y1) < eps;
    if (std::fabs(v[k].tex_coord.x - u_at[right]) > 1e-6f ||
        std::fabs(v[k].tex_coord.y - v_at[bottom]) > 1e-6f)
      return false;
  }
  out->color = v[0].color;
  out->x0 = x0, out->x1 = x1, out->y0 = y0, out->y1 = y1;
  out->u[0] = u_at[0], out->u[1] = u_at[1], out->v[0] = v_at[0], out->v[1] = v_at[1];
  out->dst.x = static_cast<int>(std::lround(x0));
  out->dst.y = static_cast<int>(std::lround(y0));
  out->dst.w = static_cast<int>(std::lround(x1)) - out->dst.x;
  out->dst.h = static_cast<int>(std::lround(y1)) - out->dst.y;
  out->flip = SDL_FLIP_NONE;
  if (tex_w <= 0) return true;  // a plain colour: no source
  auto texel = [](float t, int size, int* at) {
    float f = t * static_cast<float>(size);
    *at = static_cast<int>(std::lround(f));
    return std::fabs(f - static_cast<float>(*at)) < 0.02f;
  };
  int sx0, sx1, sy0, sy1;
  if (!texel(u_at[0], tex_w, &sx0) || !texel(u_at[1], tex_w, &sx1) ||
      !texel(v_at[0], tex_h, &sy0) || !texel(v_at[1], tex_h, &sy1) || sx0 == sx1 || sy0 == sy1)
    return false;
  if (sx0 > sx1) std::swap(sx0, sx1), out->flip = SDL_FLIP_HORIZONTAL;
  if (sy0 > sy1)
    std::swap(sy0, sy1),
        out->flip = static_cast<SDL_RendererFlip>(out->flip | SDL_FLIP_VERTICAL);
  out->src = {sx0, sy0, sx1 - sx0, sy1 - sy0};
  return true;
}
}  // namespace

RenderSettings Renderer::load_settings() {
  using nlohmann::json;
  RenderSettings s;
  if (files::data_path().empty()) return s;
  std::string path = files::join(files::data_path(), "render.json");
  if (!files::content_exists(path)) return s;
  std::optional<std::string> text;
  try {
    text = files::read_content(path);
  } catch (const std::exception& e) {
    Log::error(e.what());
  }
  json j = text ? json::parse(*text, nullptr, false) : json();
  if (!j.is_object()) {
    Log::error(path + ": not a JSON object; the renderer uses its defaults");
    return s;
  }
  auto number = [&](const json& v, float& out) {
    if (v.is_number()) out = v.get<float>();
    return v.is_number();
  };
  for (auto& [key, v] : j.items()) {
    bool ok = true;
    if (key == "font") {
      ok = v.is_string();
      if (ok) s.font = v.get<std::string>();
    } else if (key == "ui_reference") {
      ok = v.is_array() && v.size() == 2 && number(v[0], s.ui_reference.x) &&
           number(v[1], s.ui_reference.y) && s.ui_reference.x > 0 && s.ui_reference.y > 0;
    } else if (key == "ui_match") {
      ok = number(v, s.ui_match);
      s.ui_match = clamp01(s.ui_match);
    } else if (key == "atlas_page_size") {
      ok = v.is_number_integer() && v.get<int>() >= 64;
      if (ok) s.atlas_page_size = v.get<int>();
    } else if (key == "clear_color") {
      ok = v.is_array() && v.size() >= 3 && number(v[0], s.clear_color.r) &&
           number(v[1], s.clear_color.g) && number(v[2], s.clear_color.b);
    } else {
      Log::warning(path + ": unknown setting \"" + key + "\"");
      continue;
    }
    if (!ok) Log::error(path + ": \"" + key + "\" has a wrong value; the default is used");
  }
  return s;
}

Renderer* Renderer::get() {
  World* w = World::current_or_null();
  return w ? w->subsystem<Renderer>() : nullptr;
}

Renderer::Renderer(World& world, const RenderTarget& target, RenderSettings settings)
    : world_(world),
      target_(target),
      settings_(std::move(settings)),
      scratch_(std::make_unique<Scratch>()) {
  freq_ = static_cast<double>(SDL_GetPerformanceFrequency());
  start_ = SDL_GetPerformanceCounter();
}

std::unique_ptr<Renderer> Renderer::open(World& world, const RenderTarget& target,
                                         RenderSettings settings) {
  std::unique_ptr<Renderer> r(new Renderer(world, target, std::move(settings)));
  bool ok = target.headless ? r->open_headless() : r->open_window();
  if (!ok) return nullptr;
  r->finish_open();
  return r;
}

namespace {

// SDL's software renderer presents the window's surface. On X11 and Windows SDL emulates that
// surface with an OpenGL texture unless told otherwise: a copy and an upload every frame (on
// Mesa's llvmpipe, a pool of threads for it) where the system's own framebuffer (XShm, GDI) is
// one plain copy, measured 0.9 ms against 4 ms a 1280x720 frame. Elsewhere (Wayland, the phone)
// the emulation is the only surface there is. A user's own setting of the hint wins.
void prefer_native_window_surface() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "windows") == 0))
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

// The name of an OpenGL driver that rasterises on the processor (Mesa's llvmpipe or softpipe,
// a "software rasterizer"), or empty. There our own software drawing keeps the frame rate on one
// core where such a driver needs several (docs/rendering.md). Not on the phone: its GPU draws.
std::string gl_rasterising_on_cpu(SDL_Renderer* r) {
#if defined(__ANDROID__)
  (void)r;
  return {};
#else
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
    return {};
  // The renderer's context is current once it is created. GL_RENDERER is 0x1F01.
#if defined(_WIN32)
  using GetString = const unsigned char*(__stdcall*)(unsigned);
#else
  using GetString = const unsigned char* (*)(unsigned);
#endif
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get_string ? get_string(0x1F01) : nullptr;
  if (!name) return {};
  std::string n(reinterpret_cast<const char*>(name)), lower = n;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* cpu : {"llvmpipe", "softpipe", "software rasterizer", "swrast"})
    if (lower.find(cpu) != std::string::npos) return n;
  return {};
#endif
}

}  // namespace

bool Renderer::open_window() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::error(std::string("cannot start the video system: ") + SDL_GetError());
    return false;
  }
  video_ = true;
  const RenderTarget& c = target_;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (c.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_.reset(SDL_CreateWindow("Street Cards", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 c.width, c.height, flags));
  if (!window_) {
    Log::error(std::string("cannot open a window: ") + SDL_GetError());
    return false;
  }
  prefer_native_window_surface();
  // Created without vsync: the game turns it on from its settings (set_vsync).
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
  if (renderer_ && !SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
    std::string cpu_gl = gl_rasterising_on_cpu(renderer_.get());
    if (!cpu_gl.empty()) {
      Log::info("OpenGL here is " + cpu_gl +
                ", which draws on the processor: our own software drawing does it on one core");
      renderer_.reset();
    }
  }
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) {
    Log::error(std::string("cannot create a renderer for the window: ") + SDL_GetError());
    return false;
  }
  return true;
}

void Renderer::toggle_fullscreen() {
  if (!window_) return;  // nothing to toggle without a window
  bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Renderer::set_vsync(bool on) {
  if (!window_ || !renderer_) return false;  // headless: nothing is presented
  // SDL's software renderer takes the flag but presents by copying its surface
  // to the window at once, without waiting for the display: the limiter paces.
  int refused = SDL_RenderSetVSync(renderer_.get(), on && !software_ ? 1 : 0);
  SDL_RendererInfo info;
  bool now_on = !software_ && SDL_GetRendererInfo(renderer_.get(), &info) == 0 &&
                (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_.get());
  refresh_hz_ = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
  if (on && (refused != 0 || !now_on))
    Log::warning(std::string("vsync is not available here; the frame limiter paces: ") +
                 (software_ ? "the software renderer does not wait for the display"
                  : refused != 0 ? SDL_GetError() : "the renderer ignores it"));
  if (now_on != vsync_)
    Log::info(now_on ? "vsync on: the display paces frames (" +
                           (refresh_hz_ > 0 ? std::to_string(refresh_hz_) + " Hz" : std::string("rate unknown")) + ")"
                     : std::string("vsync off: the frame limiter paces frames"));
  vsync_ = now_on;
  return vsync_;
}

bool Renderer::open_headless() {
  // No video subsystem: a software renderer drawing into memory.
  SDL_Init(0);
  const RenderTarget& c = target_;
  surface_.reset(
      SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_) {
    Log::error(std::string("cannot create the headless renderer: ") + SDL_GetError());
    return false;
  }
  return true;
}

void Renderer::finish_open() {
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  software_ =
      SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  if (window_)
    Log::info(std::string("drawing with SDL's ") + (info.name ? info.name : "unknown") + " renderer" +
              (software_ ? ", filled by our own software drawing" : ""));
  textures_ = std::make_unique<TextureCache>(renderer_.get(), settings_.atlas_page_size);
  text_ = std::make_unique<TextCache>(renderer_.get(), *textures_);
  text_->set_default_font(settings_.font);
  // Said at start-up, not first when a text is drawn; the game runs on without text.
  text_->font_ok(settings_.font);
  refresh_size();
}

Renderer::~Renderer() {
  if (on_close) on_close();
  // In this order: the caches' textures, the SDL renderer, what it draws on, then video.
  text_.reset();
  textures_.reset();
  renderer_.reset();
  window_.reset();
  surface_.reset();
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

double Renderer::now() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - start_) / freq_;
}

void Renderer::refresh_size() {
  int w = 0, h = 0;
  if (renderer_ && SDL_GetRendererOutputSize(renderer_.get(), &w, &h) == 0 && w > 0 && h > 0) {
    width_ = w;
    height_ = h;
  }
}

float Renderer::ui_scale() const {
  if (width_ <= 0 || height_ <= 0) return 1;
  float lw = std::log2(width_ / settings_.ui_reference.x);
  float lh = std::log2(height_ / settings_.ui_reference.y);
  return std::exp2(lw + (lh - lw) * settings_.ui_match);
}

Vec2 Renderer::ui_canvas_size() const {
  float s = ui_scale();
  return {width_ / s, height_ / s};
}

bool Renderer::in_view(const Rect& b) const {
  if (!camera_) return false;
  return b.x <= view_.x + view_.w && b.x + b.w >= view_.x && b.y <= view_.y + view_.h &&
         b.y + b.h >= view_.y;
}

void Renderer::begin_frame() {
  frame_start_ = now();
  list_.clear();
  refresh_size();
  // Platform events (quit, F11) are taken by the input subsystem, which runs first.
}

void Renderer::collect() {
  for (GameObject* go : world_.objects()) {
    if (!go->constructed() || !go->active_in_hierarchy()) continue;
    for (auto& c : go->components()) {
      Drawable* d = scratch_->drawable(c.get());
      if (!d || !d->enabled()) continue;
      try {
        d->draw(*this);
      } catch (...) {
        report_exception(std::string(d->type_name()) + ".draw", std::current_exception());
      }
    }
  }
}

void Renderer::render() {
  const double started = now();
  drawn_ = true;
  ++frame_;
  refresh_size();
  camera_ = Camera::main();
  if (camera_) {
    view_ = camera_->world_rect();
  } else if (!no_camera_reported_) {
    no_camera_reported_ = true;
    Log::info("no camera in the scene: only the UI is drawn");
  }
  collect();
  draw_sorted();
  list_.clear();
  camera_ = nullptr;
  text_->trim(frame_);
  if (sweep_at_ != 0 && frame_ >= sweep_at_) {
    textures_->sweep(sweep_at_);
    sweep_at_ = 0;
  } else if (frame_ % kEvictEvery == 0 && frame_ > kIdleFrames) {
    textures_->evict(frame_ - kIdleFrames);
  }
  stats_.textures = textures_->stats();
  stats_.text_strings = text_->cached_strings();
  fill_seconds_ += now() - started;
  ++filled_frames_;
}

namespace {

// Whether an item's outlines stand for all of its triangles, in order.
bool outlines_cover(const DrawList& list, const DrawList::Record& r) {
  uint32_t at = 0;
  for (uint32_t k = 0; k < r.outline_count; ++k) {
    const Outline& o = list.outlines()[r.first_outline + k];
    if (o.first_index != at) return false;
    at += o.index_count;
  }
  return at == r.index_count;
}

}  // namespace

void Renderer::draw_sorted() {
  const auto& recs = list_.sort();
  const auto& verts = list_.vertices();
  const auto& idx = list_.indices();
  const auto& outlines = list_.outlines();
  const int n = static_cast<int>(recs.size());
  stats_.items = n;
  stats_.draw_calls = 0;
  stats_.copies = 0;
  stats_.polygons = 0;
  stats_.vertices = 0;

  // Window: the clear colour (the letterbox bars), then the camera's background in its viewport.
  SDL_RenderSetViewport(renderer_.get(), nullptr);
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
  SDL_Color cc = to_sdl(settings_.clear_color);
  SDL_SetRenderDrawColor(renderer_.get(), cc.r, cc.g, cc.b, 255);
  SDL_RenderClear(renderer_.get());
  Rect pr{};
  SDL_Rect world_vp{0, 0, width_, height_};
  float ppu = 1, cx = 0, cy = 0;
  if (camera_) {
    pr = camera_->pixel_rect({static_cast<float>(width_), static_cast<float>(height_)});
    world_vp = {static_cast<int>(pr.x), static_cast<int>(height_ - pr.y - pr.h),
                static_cast<int>(pr.w), static_cast<int>(pr.h)};
    SDL_Color bg = to_sdl(camera_->background);
    SDL_SetRenderDrawColor(renderer_.get(), bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_.get(), &world_vp);
    ppu = pr.h / (2 * std::max(camera_->orthographic_size, 1e-4f));
    Vec3 c = camera_->transform().position();
    cx = c.x;
    cy = c.y;
  }
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);

  // On the headless software target the pixels are ours to fill: textures we
  // can read are drawn by our own filling, anything else (text strings) by SDL.
  Scratch& sc = *scratch_;
  SoftRaster& raster = sc.raster;
  sc.texels.clear();
  // Headless it is our own surface; a window on SDL's software renderer draws
  // on the window's surface, which that renderer presents.
  SDL_Surface* target = surface_ ? surface_.get()
                        : software_ && window_ ? SDL_GetWindowSurface(window_.get())
                                               : nullptr;
  // Alpha, red, green, blue from the top byte down; a window's surface may
  // leave the top byte unused, which nothing on screen reads.
  const bool own = software_ && target && !SDL_MUSTLOCK(target) &&
                   (target->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                    target->format->format == SDL_PIXELFORMAT_RGB888) &&
                   target->w == width_ && target->h == height_;
  if (own)
    raster.set_target(static_cast<uint32_t*>(target->pixels), target->w, target->h,
                      target->pitch / 4);
  sc.sdl_pending = true;  // the clear above
  auto own_view = [&](bool world) {
    if (!own) return;
    if (world)
      raster.set_view(world_vp, world_vp.x, world_vp.y);
    else
      raster.set_view({0, 0, width_, height_}, 0, 0);
  };
  own_view(true);
  // Our filling writes the target directly: what SDL still holds is drawn first.
  auto own_draws = [&] {
    if (sc.sdl_pending) SDL_RenderFlush(renderer_.get());
    sc.sdl_pending = false;
  };
  auto readable = [&](SDL_Texture* t) { return own && sc.texels_of(t).pixels != nullptr; };

  // Texture regions of the items, and for plain-colour items the next
  // textured item of the same pass: a colour quad borrows the white block of
  // that page, so it joins the batch instead of splitting it.
  auto& regions = scratch_->regions;
  auto& next_textured = scratch_->next_textured;
  regions.assign(n, nullptr);
  next_textured.assign(n, -1);
  for (int i = 0; i < n; ++i)
    if (recs[i].texture != 0) regions[i] = textures_->use(recs[i].texture, frame_);
  for (int i = n - 1; i >= 0; --i) {
    if (regions[i])
      next_textured[i] = i;
    else if (i + 1 < n && recs[i + 1].pass == recs[i].pass)
      next_textured[i] = next_textured[i + 1];
  }

  auto& out_v = scratch_->vertices;
  auto& out_i = scratch_->indices;
  out_v.clear();
  out_i.clear();
  int cur_page = -1;
  SDL_Texture* cur_tex = nullptr;
  auto flush = [&] {
    if (!out_i.empty() && readable(cur_tex)) {
      own_draws();
      raster.triangles(sc.texels_of(cur_tex), out_v.data(), out_i.data(),
                       static_cast<int>(out_i.size()));
      ++stats_.draw_calls;
      stats_.vertices += static_cast<int>(out_v.size());
    } else if (!out_i.empty()) {
      sc.sdl_pending = true;
      if (SDL_RenderGeometry(renderer_.get(), cur_tex, out_v.data(), static_cast<int>(out_v.size()),
                             out_i.data(), static_cast<int>(out_i.size())) != 0 &&
          !geometry_failure_reported_) {
        // SDL refuses the whole batch (nothing of it is drawn); say so once.
        geometry_failure_reported_ = true;
        Log::warning(std::string("a batch of triangles was not drawn: ") + SDL_GetError());
      }
      ++stats_.draw_calls;
      stats_.vertices += static_cast<int>(out_v.size());
    }
    out_v.clear();
    out_i.clear();
  };

  // A quad the software renderer can copy as a rectangle: what is batched
  // so far is drawn first, so the order stays.
  auto copy_quad = [&](const SDL_Vertex* v, SDL_Texture* texture, bool opaque, int view_w,
                       int view_h) {
    // v points at the last four of out_v, which this drops once the copy is sure.
    if (own && (!texture || readable(texture))) {
      const Texels tx = texture ? sc.texels_of(texture) : Texels{};
      QuadCopy q;
      if (!quad_as_copy(v, tx.width, tx.height, &q)) return false;
      out_v.resize(out_v.size() - 4);
      flush();
      own_draws();
      if (!texture)
        raster.fill_rect(q.dst, q.color);
      else
        raster.copy(tx, q.src, q.dst, q.flip & SDL_FLIP_HORIZONTAL, q.flip & SDL_FLIP_VERTICAL,
                    q.color, !(opaque && q.color.a == 255));
      ++stats_.copies;
      return true;
    }
    sc.sdl_pending = true;
    int tw = 0, th = 0;
    if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
    QuadCopy q;
    if (!quad_as_copy(v, texture ? tw : 0, th, &q)) return false;
    SDL_Rect dst = q.dst, src = q.src;
    const bool cut = texture && (src.w != dst.w || src.h != dst.h) &&
                     (dst.x < 0 || dst.y < 0 || dst.x + dst.w > view_w || dst.y + dst.h > view_h);
    if (cut) {
      // A scaled copy reaching past the target goes through a temporary
      // surface of its whole size: only the whole texels on screen are
      // copied, the part-texels along the screen's edges are triangles.
      int kx0, kx1, ky0, ky1;
      if (!cut_axis(q.x0, q.x1, src.w, 0, view_w, &kx0, &kx1, &dst.x, &dst.w) ||
          !cut_axis(q.y0, q.y1, src.h, 0, view_h, &ky0, &ky1, &dst.y, &dst.h))
        return false;
      dst.w -= dst.x, dst.h -= dst.y;
      bool fx = q.flip & SDL_FLIP_HORIZONTAL, fy = q.flip & SDL_FLIP_VERTICAL;
      src = {fx ? q.src.x + q.src.w - kx1 : q.src.x + kx0,
             fy ? q.src.y + q.src.h - ky1 : q.src.y + ky0, kx1 - kx0, ky1 - ky0};
    }
    out_v.resize(out_v.size() - 4);  // the quad's own vertices, the last ones
    flush();
    if (q.dst.w <= 0 || q.dst.h <= 0) return true;
    SDL_Renderer* sr = renderer_.get();
    const SDL_Color c = q.color;
    if (!texture) {
      SDL_SetRenderDrawBlendMode(sr, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(sr, c.r, c.g, c.b, c.a);
      SDL_RenderFillRect(sr, &q.dst);
      SDL_SetRenderDrawBlendMode(sr, SDL_BLENDMODE_BLEND);
      ++stats_.copies;
      return true;
    }
    if (cut) {
      const int cx0 = std::max(q.dst.x, 0), cx1 = std::min(q.dst.x + q.dst.w, view_w);
      const int cy0 = std::max(q.dst.y, 0), cy1 = std::min(q.dst.y + q.dst.h, view_h);
      auto band = [&](int a0, int a1, int b0, int b1) {
        if (a1 <= a0 || b1 <= b0) return;
        const int base = static_cast<int>(out_v.size());
        const float px[4] = {float(a0), float(a1), float(a1), float(a0)};
        const float py[4] = {float(b0), float(b0), float(b1), float(b1)};
        for (int k = 0; k < 4; ++k) {
          float fxk = std::clamp((px[k] - q.x0) / (q.x1 - q.x0), 0.0f, 1.0f);
          float fyk = std::clamp((py[k] - q.y0) / (q.y1 - q.y0), 0.0f, 1.0f);
          SDL_Vertex o;
          o.position = {px[k], py[k]};
          o.color = c;
          o.tex_coord = {clamp01(q.u[0] + fxk * (q.u[1] - q.u[0])),
                         clamp01(q.v[0] + fyk * (q.v[1] - q.v[0]))};
          out_v.push_back(o);
        }
        // Kept off SDL's own rectangle blit, whose rounding of a strip this
        // thin can pick texels of the neighbouring image on the page.
        out_v[base + 2].position.x += 0.01f;
        for (int k : {0, 1, 2, 0, 2, 3}) out_i.push_back(base + k);
      };
      // They join the next batch on this page; they do not overlap the copy.
      band(cx0, cx1, cy0, dst.y);
      band(cx0, cx1, dst.y + dst.h, cy1);
      band(cx0, dst.x, dst.y, dst.y + dst.h);
      band(dst.x + dst.w, cx1, dst.y, dst.y + dst.h);
    }
    // The triangle fill samples the nearest texel; so does the copy.
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &mode);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // An opaque image at full alpha covers what is under it: no blending (the same pixels).
    const bool solid = opaque && c.a == 255;
    if (solid) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    if (q.flip == SDL_FLIP_NONE)
      SDL_RenderCopy(sr, texture, &src, &dst);
    else
      SDL_RenderCopyEx(sr, texture, &src, &dst, 0, nullptr, q.flip);
    if (solid) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureScaleMode(texture, mode);
    ++stats_.copies;
    return true;
  };

  SDL_RenderSetViewport(renderer_.get(), &world_vp);
  DrawPass pass = DrawPass::World;
  const float ui_s = ui_scale();
  const float half_w = pr.w / 2, half_h = pr.h / 2;
  for (int i = 0; i < n; ++i) {
    const DrawList::Record& r = recs[i];
    if (r.pass != pass) {
      flush();
      pass = r.pass;
      SDL_RenderSetViewport(renderer_.get(), nullptr);
      own_view(pass == DrawPass::World);
    }
    if (pass == DrawPass::World && !camera_) continue;
    const TextureCache::Region* reg = regions[i];
    if (r.texture != 0 && !reg) continue;  // a texture that was released meanwhile
    int page;
    SDL_Texture* tex;
    float wu = 0.5f, wv = 0.5f;
    if (reg) {
      page = reg->page;
      tex = reg->texture;
    } else if (cur_page >= 0 && textures_->white_on(cur_page, wu, wv)) {
      page = cur_page;
      tex = cur_tex;
    } else {
      int j = next_textured[i];
      if (j >= 0 && textures_->white_on(regions[j]->page, wu, wv)) {
        page = regions[j]->page;
        tex = regions[j]->texture;
      } else {
        page = 0;
        tex = textures_->white().texture;
        textures_->white_on(0, wu, wv);
      }
    }
    if (page != cur_page) {
      flush();
      cur_page = page;
      cur_tex = tex;
    }
    auto sdl_vertex = [&](const Vertex& v) {
      SDL_Vertex o;
      if (pass == DrawPass::World) {
        o.position = {half_w + (v.pos.x - cx) * ppu, half_h - (v.pos.y - cy) * ppu};
      } else {
        o.position = {v.pos.x * ui_s, height_ - v.pos.y * ui_s};
      }
      o.color = to_sdl(v.color);
      if (reg) {
        // Kept inside 0..1: SDL drops the whole batch over one rounding step past the edge.
        o.tex_coord = {clamp01(reg->u0 + v.uv.x * (reg->u1 - reg->u0)),
                       clamp01(reg->v0 + v.uv.y * (reg->v1 - reg->v0))};
      } else {
        o.tex_coord = {wu, wv};
      }
      return o;
    };
    if (r.outline_count > 0 && readable(tex) && outlines_cover(list_, r)) {
      // Nothing but shapes (a skeleton's): each outline is one polygon, filled
      // straight from the item's vertices, which are never converted.
      flush();
      own_draws();
      const Texels tx = sc.texels_of(tex);
      const SoftRaster::PointMap map =
          pass == DrawPass::World
              ? SoftRaster::PointMap{half_w, half_h, cx, cy, ppu, -ppu}
              : SoftRaster::PointMap{0, static_cast<float>(height_), 0, 0, ui_s, -ui_s};
      for (uint32_t k = 0; k < r.outline_count; ++k) {
        const Outline& o = outlines[r.first_outline + k];
        const Vertex* first = &verts[r.first_vertex + o.first_vertex];
        const SDL_Vertex look = sdl_vertex(*first);  // its colour and texel
        raster.polygon(tx, look.color, look.tex_coord, first, static_cast<int>(o.vertex_count), map);
      }
      stats_.polygons += static_cast<int>(r.outline_count);
      continue;
    }
    const int base = static_cast<int>(out_v.size());
    for (uint32_t k = 0; k < r.vertex_count; ++k) out_v.push_back(sdl_vertex(verts[r.first_vertex + k]));
    if (r.outline_count > 0 && readable(tex)) {
      // Shapes: each outline is filled as one polygon where its triangles come
      // in the item's order; the triangles between them go as a batch.
      const Texels tx = sc.texels_of(tex);
      uint32_t at = 0;  // the item's indices drawn so far
      auto batch_upto = [&](uint32_t end) {
        for (; at < end; ++at) out_i.push_back(base + idx[r.first_index + at]);
      };
      for (uint32_t k = 0; k < r.outline_count; ++k) {
        const Outline& o = outlines[r.first_outline + k];
        if (o.first_index < at) continue;  // out of order: its triangles are drawn instead
        batch_upto(o.first_index);
        own_draws();
        if (!out_i.empty()) {
          raster.triangles(tx, out_v.data(), out_i.data(), static_cast<int>(out_i.size()));
          ++stats_.draw_calls;
          out_i.clear();
        }
        raster.polygon(tx, &out_v[base + o.first_vertex], static_cast<int>(o.vertex_count));
        ++stats_.polygons;
        at = o.first_index + o.index_count;
      }
      batch_upto(r.index_count);
      continue;
    }
    if (software_ && r.vertex_count == 4) {
      if (r.index_count == 6 && copy_quad(&out_v[base], reg ? tex : nullptr, reg && reg->opaque,
                                               pass == DrawPass::World ? world_vp.w : width_,
                                               pass == DrawPass::World ? world_vp.h : height_)) continue;
      // Our own filling has neither of the quirks the two below work around.
      if (!readable(tex)) {
        if (pass == DrawPass::World && split_rect_quad(out_v, out_i, base, pr.w, pr.h)) continue;
        avoid_quad_blit(&out_v[base]);
      }
    }
    for (uint32_t k = 0; k < r.index_count; ++k) out_i.push_back(base + idx[r.first_index + k]);
  }
  flush();
  SDL_RenderSetViewport(renderer_.get(), nullptr);
}

PixelImage Renderer::read_pixels() {
  PixelImage img;
  if (!renderer_) return img;
  SDL_RenderSetViewport(renderer_.get(), nullptr);
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0 || w <= 0 || h <= 0) return img;
  img.width = w;
  img.height = h;
  img.argb.resize(static_cast<size_t>(w) * h);
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, img.argb.data(),
                           w * 4) != 0) {
    Log::error(std::string("cannot read the frame's pixels: ") + SDL_GetError());
    return {};
  }
  // Some back buffers leave alpha undefined; a frame on screen is opaque.
  for (uint32_t& p : img.argb) p |= 0xFF000000u;
  return img;
}

bool Renderer::capture(const std::string& png_path) {
  PixelImage img = read_pixels();
  if (img.empty()) return false;
  std::string error;
  if (!write_png(png_path, img, &error)) {
    Log::error("screenshot " + png_path + " cannot be saved: " + error);
    return false;
  }
  return true;
}

void Renderer::end_frame() {
  bool presented = drawn_ && window_;
  if (presented) {
    const double t = now();
    SDL_RenderPresent(renderer_.get());
    present_seconds_ += now() - t;
    // Every 600 drawn frames (10 s at 60 fps) the log says what drawing costs.
    if (filled_frames_ >= 600) {
      char line[160];
      std::snprintf(line, sizeof line, "%ld frames drawn: %.2f ms a frame drawing, %.2f ms presenting",
                    filled_frames_, 1000 * fill_seconds_ / filled_frames_,
                    1000 * present_seconds_ / filled_frames_);
      Log::info(line);
      fill_seconds_ = present_seconds_ = 0;
      filled_frames_ = 0;
    }
  }
  drawn_ = false;
  if (!window_) return;
  // Frame pacing: sleep off most of what is left, then the last millisecond
  // in short sleeps (a millisecond sleep overshoots; a spin would burn a core).
  double wait = frame_pacing_wait(now() - frame_start_, Time::target_frame_rate(),
                                  vsync_ && presented, refresh_hz_);
  if (wait <= 0) return;
  double until = now() + wait;
  if (wait > 0.0015) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000));
  while (now() < until) std::this_thread::sleep_for(std::chrono::microseconds(100));
}

double frame_pacing_wait(double elapsed, int target_fps, bool vsync, int refresh_hz) {
  if (target_fps <= 0) target_fps = 60;
  if (!vsync) return std::max(0.0, 1.0 / target_fps - elapsed);
  double refresh = refresh_hz > 0 ? refresh_hz : 60;
  // Half a refresh: a present that waited for the display takes longer.
  double floor = 0.5 / std::max(refresh, static_cast<double>(target_fps));
  return std::max(0.0, floor - elapsed);
}

void Renderer::on_scene_unloaded() {
  // Textures are shared within a scene: the new scene's first drawn frame
  // decides which pages stay.
  sweep_at_ = frame_ + 1;
}

}  // namespace eng
