#pragma once
// A real test scene ("Sway_Test", "GodDaemon_Test", "Wave_Test"), loaded
// headless with the whole platform, with helpers to move fighters about and
// run frames until something happens.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/app/platform.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/characters/Character.hpp"
#include "game/core/ArchiveData_manager.hpp"
#include "game/core/EventManager.hpp"
#include "game/core/PoolManager.hpp"
#include "game/level/Bot.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/player_control.hpp"
#include "tests/support/test_world.hpp"

namespace testing_support {

class EnemyScene : public WorldTest {
 protected:
  void SetUp() override {
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
    WorldTest::SetUp();
    ASSERT_TRUE(eng::install_platform(*engine));
  }
  void TearDown() override {
    WorldTest::TearDown();
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
  }

  void load(const std::string& scene) {
    world().load_scene_now(scene);
    ASSERT_TRUE(Game_Data::Instance);
    player = Game_Data::Instance->Player.get();
    ASSERT_TRUE(player);
  }
  // A fresh engine with this seed and the bot (--bot), then the scene.
  void load_with_bot(const std::string& scene, int seed) {
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
    config.seed = static_cast<uint64_t>(seed);
    restart();
    ASSERT_TRUE(eng::install_platform(*engine));
    Bot::install(world());
    load(scene);
  }
  // A save manager whose file lives in this test's scratch folder.
  ArchiveData_manager* saves() {
    eng::GameObject* go = world().create("Saves");
    return go->add_component<ArchiveData_manager>();
  }
  template <class C>
  C* find(const std::string& name) {
    eng::GameObject* go = world().find(name);
    return go ? go->get_component<C>() : nullptr;
  }
  // Puts a fighter's root at (x, y); its body follows in the next physics step.
  static void place(Character& c, eng::Vec2 at) {
    c.transform().set_position({at.x, at.y, at.y});
  }
  // Runs frames until done() or max frames; true when done() came true.
  bool run_until(const std::function<bool()>& done, int max = 600) {
    for (int i = 0; i < max; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  static float now() { return eng::Time::time(); }
  // Captured log lines equal to text.
  static int log_count(const std::string& text) {
    int n = 0;
    for (const auto& e : eng::Log::captured()) n += e.message == text;
    return n;
  }

  player_control* player = nullptr;
};

}  // namespace testing_support
