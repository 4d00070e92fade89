// N textured, turned sprites on SDL's software renderer at 1280x720: through
// our renderer (components, sorting, atlas batching) beside plain SDL calls
// drawing the same quads. The gap between "ours" and "raw, one call" is what
// the engine adds on top of SDL; the tiny-target run shows that part alone
// (on a phone the GPU does the pixel filling).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/engine.hpp"
#include "engine/app/platform.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/files.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/soft_raster.hpp"
#include "engine/anim/shapes.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"

namespace {

const char* kTextures[2] = {"assets/textures/demo/card.png", "assets/textures/demo/crate.png"};

struct Sprite {
  eng::Vec3 pos;
  float angle;
  int texture;
};

// The same sprites for every variant: inside the view, any angle, 0.5 units (36 pixels).
std::vector<Sprite> make_sprites(int n) {
  eng::Random rng(42);
  std::vector<Sprite> out;
  for (int i = 0; i < n; ++i)
    out.push_back({{rng.range(-8.5f, 8.5f), rng.range(-4.7f, 4.7f), rng.range(-1.0f, 1.0f)},
                   rng.range(0.0f, 360.0f),
                   i % 2});
  return out;
}

struct Headless {
  explicit Headless(int w = 1280, int h = 720) {
    eng::Log::set_stderr_level(eng::LogLevel::Error);
    eng::files::set_data_path(std::string(GAME_SOURCE_DIR) + "/data");
    eng::RunConfig cfg;
    cfg.headless = true;
    cfg.width = w;
    cfg.height = h;
    engine = std::make_unique<eng::Engine>(cfg);
    auto r = eng::open_renderer(*engine, {});
    renderer = r.get();
    engine->world().add_subsystem(std::move(r));
  }
  std::unique_ptr<eng::Engine> engine;
  eng::Renderer* renderer = nullptr;
};

void run_ours(benchmark::State& state, int w, int h_px) {
  Headless h(w, h_px);
  auto* cam = h.engine->world().create("camera");
  cam->transform().set_position({0, 0, -10});
  cam->add_component<eng::Camera>();
  for (const Sprite& s : make_sprites(static_cast<int>(state.range(0)))) {
    auto* go = h.engine->world().create("sprite");
    go->transform().set_position(s.pos);
    go->transform().set_euler_angles({0, 0, s.angle});
    auto* sr = go->add_component<eng::SpriteRenderer>();
    sr->texture = kTextures[s.texture];
    sr->size = {0.5f, 0.5f};
  }
  for (auto _ : state) h.renderer->render();
  state.counters["draw_calls"] = h.renderer->stats().draw_calls;
  state.counters["items"] = h.renderer->stats().items;
}

void BM_OurRenderer(benchmark::State& state) { run_ours(state, 1280, 720); }

// The same frame into a 16x9 target: SDL fills almost no pixels, so this is
// the engine's own work (drawables, sorting, batching) plus SDL's per-call cost.
void BM_OurRendererTinyTarget(benchmark::State& state) { run_ours(state, 16, 9); }

// Plain SDL: one texture per image, as a program without an atlas would have.
struct RawScene {
  explicit RawScene(int n) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    r = SDL_CreateSoftwareRenderer(surface);
    for (int i = 0; i < 2; ++i) {
      eng::PixelImage img;
      eng::read_png(std::string(GAME_SOURCE_DIR) + "/" + kTextures[i], img);
      tex[i] = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.width,
                                 img.height);
      SDL_UpdateTexture(tex[i], nullptr, img.argb.data(), img.width * 4);
      SDL_SetTextureBlendMode(tex[i], SDL_BLENDMODE_BLEND);
    }
    sprites = make_sprites(n);
    // Back to front, as the game would draw them.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const Sprite& a, const Sprite& b) { return a.pos.z > b.pos.z; });
    const float ppu = 72, half = 0.25f * ppu;
    for (const Sprite& s : sprites) {
      float c = std::cos(s.angle * eng::kDeg2Rad), sn = std::sin(s.angle * eng::kDeg2Rad);
      float cx = 640 + s.pos.x * ppu, cy = 360 - s.pos.y * ppu;
      const float lx[4] = {-half, half, half, -half}, ly[4] = {-half, -half, half, half};
      const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
      for (int k = 0; k < 4; ++k)
        verts.push_back({{cx + lx[k] * c - ly[k] * sn, cy - (lx[k] * sn + ly[k] * c)},
                         {255, 255, 255, 255},
                         uv[k]});
    }
  }
  ~RawScene() {
    for (auto* t : tex) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
  }
  void clear() {
    SDL_SetRenderDrawColor(r, 38, 50, 74, 255);
    SDL_RenderClear(r);
  }
  SDL_Surface* surface;
  SDL_Renderer* r;
  SDL_Texture* tex[2];
  std::vector<Sprite> sprites;
  std::vector<SDL_Vertex> verts;
};

void BM_RawRenderCopyEx(benchmark::State& state) {
  RawScene s(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    s.clear();
    for (const Sprite& sp : s.sprites) {
      SDL_FRect dst{640 + sp.pos.x * 72 - 18, 360 - sp.pos.y * 72 - 18, 36, 36};
      SDL_RenderCopyExF(s.r, s.tex[sp.texture], nullptr, &dst, -sp.angle, nullptr, SDL_FLIP_NONE);
    }
  }
}

void BM_RawGeometryPerSprite(benchmark::State& state) {
  RawScene s(static_cast<int>(state.range(0)));
  const int quad[6] = {0, 1, 2, 0, 2, 3};
  for (auto _ : state) {
    s.clear();
    for (size_t i = 0; i < s.sprites.size(); ++i)
      SDL_RenderGeometry(s.r, s.tex[s.sprites[i].texture], &s.verts[4 * i], 4, quad, 6);
  }
}

// The best case for plain SDL: every quad of one texture in one call (it
// ignores the second texture, so it draws slightly less than the others).
void BM_RawGeometryOneCall(benchmark::State& state) {
  RawScene s(static_cast<int>(state.range(0)));
  std::vector<int> idx;
  for (int i = 0; i < static_cast<int>(s.sprites.size()); ++i)
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(4 * i + k);
  for (auto _ : state) {
    s.clear();
    SDL_RenderGeometry(s.r, s.tex[0], s.verts.data(), static_cast<int>(s.verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
  }
}

// Our filler on a fighter's worth of vector shapes at 320x240 (limbs of 14
// points 20-30 pixels long, hands and eyes as ellipses), turned every which
// way: each shape as its triangles, or as one polygon by its outline. The
// arg is the number of shapes.
struct ShapeScene {
  std::vector<uint32_t> target = std::vector<uint32_t>(320 * 240, 0xFF000000u);
  eng::SoftRaster raster;
  std::vector<eng::ShapeMesh> meshes;
  std::vector<std::vector<SDL_Vertex>> placed;
  const uint32_t white = 0xFFFFFFFFu;
  explicit ShapeScene(int n) {
    raster.set_target(target.data(), 320, 240, 320);
    std::vector<eng::Vec2> limb = {{-2.2f, -4.8f}, {3.3f, -4.6f}, {8.4f, -4.4f}, {13.8f, -4.2f},
                                   {16.2f, -3.0f}, {17.1f, 0},    {16.2f, 3.0f},  {13.8f, 4.2f},
                                   {8.4f, 4.4f},   {3.3f, 4.6f},  {-2.2f, 4.8f},  {-4.9f, 3.4f},
                                   {-6.0f, 0},     {-4.9f, -3.4f}};
    eng::ShapeMesh m;
    eng::polygon_mesh(limb, m);
    meshes = {m, eng::ellipse_mesh(9, 8.7f, 14), eng::ellipse_mesh(2.6f, 1.8f, 12)};
    eng::Random rng(7);
    for (int i = 0; i < n; ++i) {
      const eng::ShapeMesh& mesh = meshes[i % meshes.size()];
      float x = rng.range(20.0f, 300.0f), y = rng.range(20.0f, 220.0f), a = rng.range(0.0f, 6.28f);
      std::vector<SDL_Vertex> v;
      for (eng::Vec2 p : mesh.positions) {
        SDL_Vertex o;
        o.position = {x + std::cos(a) * p.x - std::sin(a) * p.y, y + std::sin(a) * p.x + std::cos(a) * p.y};
        o.color = {static_cast<Uint8>(40 * (i % 6)), 120, 200, 255};
        o.tex_coord = {0.5f, 0.5f};
        v.push_back(o);
      }
      placed.push_back(std::move(v));
    }
  }
};

void BM_SoftShapesAsTriangles(benchmark::State& state) {
  ShapeScene s(static_cast<int>(state.range(0)));
  const eng::Texels white{&s.white, 1, 1, 1};
  for (auto _ : state)
    for (size_t i = 0; i < s.placed.size(); ++i) {
      const eng::ShapeMesh& m = s.meshes[i % s.meshes.size()];
      s.raster.triangles(white, s.placed[i].data(), m.indices.data(), static_cast<int>(m.indices.size()));
    }
  benchmark::DoNotOptimize(s.target.data());
}

void BM_SoftShapesAsOutlines(benchmark::State& state) {
  ShapeScene s(static_cast<int>(state.range(0)));
  const eng::Texels white{&s.white, 1, 1, 1};
  for (auto _ : state)
    for (size_t i = 0; i < s.placed.size(); ++i) {
      const eng::ShapeMesh& m = s.meshes[i % s.meshes.size()];
      const int first = static_cast<int>(m.outline_first);
      s.raster.polygon(white, s.placed[i].data() + first, static_cast<int>(s.placed[i].size()) - first);
    }
  benchmark::DoNotOptimize(s.target.data());
}

}  // namespace

BENCHMARK(BM_SoftShapesAsTriangles)->Arg(8400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftShapesAsOutlines)->Arg(8400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurRenderer)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurRendererTinyTarget)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawRenderCopyEx)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawGeometryPerSprite)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawGeometryOneCall)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
