#pragma once
// A fresh headless engine with the renderer installed, and helpers to build
// small scenes in code and read the drawn frame back.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/platform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "tests/support/test_world.hpp"

namespace render_test {

class RenderTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {}  // each test starts the engine at the size it needs
  // Starts a headless engine of that output size with a renderer.
  void start(int width = 1280, int height = 720, eng::RenderSettings settings = {}) {
    config.width = width;
    config.height = height;
    WorldTest::SetUp();
    auto r = eng::open_renderer(*engine, std::move(settings));
    ASSERT_NE(r, nullptr);
    renderer = r.get();
    world().add_subsystem(std::move(r));
  }

  eng::Camera* camera(eng::Vec3 pos = {0, 0, -10}, float size = 5, float keep_aspect = 0) {
    auto* go = world().create("Camera");
    go->set_tag("MainCamera");
    go->transform().set_position(pos);
    auto* c = go->add_component<eng::Camera>();
    c->orthographic_size = size;
    c->keep_aspect = keep_aspect;
    c->background = kBackground;
    return c;
  }

  eng::SpriteRenderer* sprite(const std::string& name, eng::Vec3 pos, eng::Color color,
                              eng::Vec2 size = {1, 1}) {
    auto* go = world().create(name);
    go->transform().set_position(pos);
    auto* s = go->add_component<eng::SpriteRenderer>();
    s->color = color;
    s->size = size;
    return s;
  }

  // Draws a frame the way the engine does and reads it back.
  eng::PixelImage draw() {
    renderer->render();
    return renderer->read_pixels();
  }

  // The pixel under a world point, seen by the main camera.
  static eng::PixelImage::Rgba at_world(const eng::PixelImage& img, eng::Vec2 p) {
    eng::Vec3 s = eng::Camera::main()->world_to_screen_point({p.x, p.y, 0});
    return at_screen(img, {s.x, s.y});
  }
  // The pixel under a screen point (bottom-up pixels).
  static eng::PixelImage::Rgba at_screen(const eng::PixelImage& img, eng::Vec2 s) {
    int x = std::clamp(static_cast<int>(s.x), 0, img.width - 1);
    int y = std::clamp(static_cast<int>(img.height - s.y), 0, img.height - 1);
    return img.rgba(x, y);
  }

  static constexpr eng::Color kBackground{0.2f, 0.4f, 0.6f, 1};
  eng::Renderer* renderer = nullptr;
};

// Colour channels within a small tolerance (byte rounding, blending).
inline ::testing::AssertionResult near_color(eng::PixelImage::Rgba got, eng::Color want, int tol = 3) {
  int w[3] = {static_cast<int>(want.r * 255 + 0.5f), static_cast<int>(want.g * 255 + 0.5f),
              static_cast<int>(want.b * 255 + 0.5f)};
  int g[3] = {got.r, got.g, got.b};
  for (int i = 0; i < 3; ++i)
    if (std::abs(w[i] - g[i]) > tol)
      return ::testing::AssertionFailure()
             << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << w[0] << ", "
             << w[1] << ", " << w[2] << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace render_test
