#pragma once
// A headless engine with the platform's subsystems (animation and tweens
// included), the real effect template, and a spawner built from template text.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/platform.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/serialize.hpp"
#include "engine/time/time.hpp"
#include "game/core/EventManager.hpp"
#include "game/core/PoolManager.hpp"
#include "game/effects/Spawn_Mananger.hpp"
#include "tests/support/test_world.hpp"

class EffectsTest : public testing_support::WorldTest {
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

  eng::GameObject* build(const std::string& name, const std::string& object_json) {
    auto prefab = eng::PrefabLibrary::from_json_text(name, "{\"object\": " + object_json + "}");
    return world().instantiate(prefab);
  }
  // The spawner with the shipped effect and tip templates; more fields as JSON.
  Spawn_Mananger* make_spawner(const std::string& fields = "") {
    eng::GameObject* go =
        build("Spawn_Mananger", R"({"name": "Spawn", "components": [
        {"type": "Spawn_Mananger", "Vxf_prefab": "Vxf_prefab", "tip_prefab": "tip_prefab")" +
                                    (fields.empty() ? "" : ", " + fields) + "}]}");
    return go->get_component<Spawn_Mananger>();
  }
  // Live objects whose name is `name` (not queued for destruction).
  size_t live(const std::string& name) {
    size_t n = 0;
    for (eng::GameObject* go : world().objects()) n += go->name() == name && !go->destroying();
    return n;
  }
  void run_for(double seconds) {
    double end = eng::Time::time_d() + seconds;
    while (eng::Time::time_d() + 1e-6 < end) frames(1);
  }
};
