// The demo scenes run whole, headless, through the real platform (input,
// physics, audio, animation, UI, renderer): they load, run for seconds with
// nothing in the log at Error or worse, and their frames show what they are
// about. The Gallery also takes scripted input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/app/platform.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/null_backend.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/event_system.hpp"
#include "game/demo/Demo_Trigger_Tint.hpp"
#include "game/demo/Gallery_Widgets.hpp"
#include "tests/support/test_world.hpp"

using namespace eng;

namespace {

class DemoScene : public testing_support::WorldTest {
 protected:
  void SetUp() override {}  // each test starts at the size it needs

  // A headless run of the scene at that screen size; a screenshot of the
  // last frame is read back into `shot`.
  void run(const std::string& scene, int frames_to_run, int width, int height,
           const std::string& input = "") {
    config.width = width;
    config.height = height;
    config.size_given = true;
    config.input_script = input;
    shot_path = temp_dir() + "/" + scene + ".png";
    config.screenshots = {{frames_to_run - 1, shot_path}};
    WorldTest::SetUp();
    ASSERT_TRUE(install_platform(*engine));
    world().load_scene_now(scene);
    frames(frames_to_run);
    std::string error;
    ASSERT_TRUE(read_png(shot_path, shot, &error)) << error;
    ASSERT_EQ(shot.width, width);
  }

  // Every log entry at Error or worse, one per line.
  static std::string errors() {
    std::string out;
    for (const LogEntry& e : Log::captured())
      if (e.level == LogLevel::Error || e.level == LogLevel::Assert ||
          e.level == LogLevel::Exception)
        out += std::string(to_string(e.level)) + ": " + e.message + "\n";
    return out;
  }

  // Share of the pixels in a window rect (pixels, y down) that pass a test.
  template <class F>
  float share(Rect r, F&& pass) const {
    int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
    int x1 = std::min(shot.width, static_cast<int>(r.x + r.w));
    int y1 = std::min(shot.height, static_cast<int>(r.y + r.h));
    int hits = 0, all = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++all) hits += pass(shot.rgba(x, y)) ? 1 : 0;
    return all ? static_cast<float>(hits) / all : 0;
  }
  static auto near(Color c, int tol = 14) {
    return [=](PixelImage::Rgba p) {
      return std::abs(p.r - static_cast<int>(c.r * 255 + 0.5f)) <= tol &&
             std::abs(p.g - static_cast<int>(c.g * 255 + 0.5f)) <= tol &&
             std::abs(p.b - static_cast<int>(c.b * 255 + 0.5f)) <= tol;
    };
  }
  // The window rect (y down) of a shown UI element.
  Rect ui_rect(const std::string& path) {
    EventSystem* ui = world().subsystem<EventSystem>();
    GameObject* go = world().find_by_path(path);
    if (!ui || !go) {
      ADD_FAILURE() << "no UI element " << path;
      return {};
    }
    Rect c = ui->rect_of(*go).value_or(Rect{});
    float s = ui->scale();
    return {c.x * s, ui->screen_size().y - (c.y + c.h) * s, c.w * s, c.h * s};
  }
  // The window rect (y down) of a world box seen by the main camera.
  Rect world_rect(Vec2 lo, Vec2 hi) const {
    Vec3 a = Camera::main()->world_to_screen_point({lo.x, lo.y, 0});
    Vec3 b = Camera::main()->world_to_screen_point({hi.x, hi.y, 0});
    return {a.x, shot.height - b.y, b.x - a.x, b.y - a.y};
  }

  std::string shot_path;
  PixelImage shot;
};

bool reddish(PixelImage::Rgba p) { return p.r > p.g + 60 && p.r > p.b + 60; }
bool bluish(PixelImage::Rgba p) { return p.b > p.r + 60 && p.b > p.g + 30; }

}  // namespace

TEST_F(DemoScene, GalleryShowsTheSkeletonsAndEveryWidget) {
  run("Gallery", 400, 1920, 1080);  // 6.7 s: the fill loop is 1.7 s into its second pass
  EXPECT_EQ(errors(), "");
  // The two fighters: the red outfit on the left, the blue one (mirrored) on the right.
  EXPECT_GT(share(world_rect({-3.9f, -2}, {-1.5f, 1.3f}), reddish), 0.04f) << "the red fighter";
  EXPECT_GT(share(world_rect({1.5f, -2}, {3.9f, 1.3f}), bluish), 0.04f) << "the blue fighter";
  struct Widget {
    const char* path;
    Color color;
    float at_least;  // share of its rect in its own colour
  } widgets[] = {
      {"Canvas/Widgets/Button", {0x3c / 255.f, 0x6e / 255.f, 0xe6 / 255.f}, 0.5f},
      {"Canvas/Widgets/Toggle/Box", {0xe8 / 255.f, 0xe8 / 255.f, 0xf0 / 255.f}, 0.5f},
      {"Canvas/Widgets/Slider/Fill", {0x5f / 255.f, 0xe0 / 255.f, 0xc8 / 255.f}, 0.8f},
      {"Canvas/Joystick/Knob", {0xe8 / 255.f, 0xec / 255.f, 0xf8 / 255.f}, 0.6f},
      {"Canvas/Fills/Horizontal/Fill", {0xe0 / 255.f, 0x8a / 255.f, 0x2c / 255.f}, 0.2f},
      {"Canvas/Fills/Vertical/Fill", {0x3c / 255.f, 0xc8 / 255.f, 0x5a / 255.f}, 0.5f},
  };
  for (const Widget& w : widgets)
    EXPECT_GT(share(ui_rect(w.path), near(w.color)), w.at_least) << w.path;
  // The wrapped paragraph stays inside its box, and has text in it.
  Rect box = ui_rect("Canvas/Widgets/Wrapped");
  auto bright = [](PixelImage::Rgba p) { return p.r > 180 && p.g > 180 && p.b > 180; };
  EXPECT_GT(share(box, bright), 0.02f);
  EXPECT_EQ(share({box.x + box.w, box.y, 12, box.h}, bright), 0.0f)
      << "nothing spills to the right";
}

TEST_F(DemoScene, OnAWidePhoneTheWorldIsLetterboxedAndTheUiUsesTheWholeWidth) {
  run("Gallery", 200, 2400, 1080);
  EXPECT_EQ(errors(), "");
  // 16:9 in 2400x1080 leaves 240-pixel bars; the world's background stays inside.
  const Color background{0x26 / 255.f, 0x32 / 255.f, 0x4a / 255.f};
  EXPECT_EQ(share({0, 700, 8, 300}, near(background, 4)), 0.0f) << "a bar, left of the world";
  EXPECT_GT(share({260, 700, 40, 40}, near(background, 4)), 0.9f) << "the world, just inside";
  // The panels sit at the screen's edges, over the bars.
  Rect fills = ui_rect("Canvas/Fills"), widgets = ui_rect("Canvas/Widgets");
  EXPECT_NEAR(fills.x, 12, 1);
  EXPECT_NEAR(widgets.x + widgets.w, 2400 - 12, 1);
  EXPECT_GT(share(world_rect({-3.9f, -2}, {-1.5f, 1.3f}), reddish), 0.04f);
}

TEST_F(DemoScene, ScriptedInputDragsTheStickAndClicksTheWidgets) {
  run("Gallery", 150, 1920, 1080,
      std::string(GAME_SOURCE_DIR) + "/tests/fixtures/input/gallery_widgets.txt");
  EXPECT_EQ(errors(), "");
  EXPECT_TRUE(Log::contains("Gallery: joystick held"));
  EXPECT_TRUE(Log::contains("Gallery: joystick released from (+0.67, +0.67)"));
  EXPECT_TRUE(Log::contains("Gallery: button clicked 2"));
  EXPECT_TRUE(Log::contains("Gallery: toggle on"));
  EXPECT_TRUE(Log::contains("Gallery: slider 76%"));
  auto* w = world().find("Gallery_widgets")->get_component<Gallery_Widgets>();
  EXPECT_EQ(w->clicks(), 2);
  // The toggle's check mark shows, and the slider's fill reaches 76 % of its bar.
  const Color check{0x3c / 255.f, 0xc8 / 255.f, 0x5a / 255.f};
  EXPECT_GT(share(ui_rect("Canvas/Widgets/Toggle/Box/Check"), near(check)), 0.8f);
  Rect bar = ui_rect("Canvas/Widgets/Slider"), fill = ui_rect("Canvas/Widgets/Slider/Fill");
  EXPECT_NEAR(fill.w / bar.w, 0.76f, 0.01f);
}

TEST_F(DemoScene, PlatformDemoBodiesFallIntoTheTriggerWhichLightsAndSounds) {
  run("Platform_Demo", 400, 1280, 720);
  EXPECT_EQ(errors(), "");
  // Three bodies dropped in turn slid down the ramp into the wall's corner,
  // through the trigger zone, and came to rest on the floor there.
  auto* zone = world().find("Trigger_zone")->get_component<Demo_Trigger_Tint>();
  EXPECT_EQ(zone->entries(), 3);
  EXPECT_GE(zone->inside(), 2) << "bodies at rest in the zone";
  for (const char* name : {"Body_crate_1", "Body_ball", "Body_crate_2"}) {
    Vec3 p = world().find(name)->transform().position();
    EXPECT_GT(p.x, 4.3f) << name << ": right of the wall";
    EXPECT_LT(p.x, 6.3f) << name << ": left of the crate stack";
    EXPECT_GT(p.y, -3.8f) << name << ": on the floor, not through it";
    EXPECT_LT(p.y, -2.0f) << name;
  }
  // One sound per entry, from the zone's source.
  NullBackend* audio = AudioSystem::current()->null_backend();
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(audio->count(AudioOp::Play, "land_1"), 3u);
  // The lamp shows green on screen.
  const Color lit{0.3f, 0.9f, 0.4f};
  EXPECT_GT(share(world_rect({4.95f, -2.65f}, {5.15f, -2.45f}), near(lit, 20)), 0.8f);
}
