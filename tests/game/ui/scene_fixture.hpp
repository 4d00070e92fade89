#pragma once
// The real scenes ("Main_Menu", "Game") loaded headless with the platform
// installed, at a chosen screen size, with helpers to press keys, tap at
// window points and run by seconds.
#include <string>

#include "engine/app/platform.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/event_system.hpp"
#include "game/core/EventManager.hpp"
#include "game/core/PoolManager.hpp"
#include "game/core/Settings.hpp"
#include "game/ui/Panel_Manger.hpp"
#include "tests/support/test_world.hpp"

namespace scene_test {

class SceneTest : public testing_support::WorldTest {
 protected:
  void TearDown() override {
    WorldTest::TearDown();
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
  }
  // A fresh engine at this screen size with the scene loaded and one frame run.
  void load(const std::string& scene, int width = 1280, int height = 720) {
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
    config.width = width;
    config.height = height;
    config.size_given = true;
    restart();
    ASSERT_TRUE(eng::install_platform(*engine));
    world().load_scene_now(scene);
    frames(1);
  }
  // The same, and in the fight on until the opening car has driven off and
  // the panels may open.
  void open(const std::string& scene, int width = 1280, int height = 720) {
    load(scene, width, height);
    for (int i = 0; i < 600 && Panel_Manger::Instance && Panel_Manger::Instance->Un_open_Panel; ++i)
      frames(1);
  }
  eng::EventSystem& ui() { return *world().subsystem<eng::EventSystem>(); }
  eng::GameObject* find(const std::string& path) { return world().find_by_path(path); }
  bool shown(const std::string& path) {
    eng::GameObject* go = find(path);
    return go && go->active_in_hierarchy();
  }
  // A key pressed and released over two frames.
  void tap_key(eng::Key k) {
    eng::Input::inject(eng::InputEvent::key_down(k));
    frames(1);
    eng::Input::inject(eng::InputEvent::key_up(k));
    frames(1);
  }
  // A click through the UI's hit test (false when the element is not shown).
  bool click(const std::string& path) {
    bool ok = ui().click(path);
    frames(1);
    return ok;
  }
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
};

// A scene test that starts and ends with the default settings, so what one
// test stored never reaches the next.
class DefaultSettingsTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Settings::current() = Settings();
  }
  void TearDown() override {
    Settings::current() = Settings();
    SceneTest::TearDown();
  }
};

}  // namespace scene_test
