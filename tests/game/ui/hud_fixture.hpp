#pragma once
// The real HUD template in a headless world with the platform installed
// (tweens, UI dispatch, audio's null backend), a session, and helpers for
// enemies and the HUD's parts.
#include <string>

#include "engine/app/platform.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/serialize.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/alpha_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/characters/Character.hpp"
#include "game/core/EventManager.hpp"
#include "game/core/PoolManager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/Input_manager.hpp"
#include "game/ui/Enemy_statu.hpp"
#include "game/ui/UI_Manager.hpp"
#include "tests/support/test_world.hpp"

namespace hud_test {

class HudTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    start();
  }
  void TearDown() override {
    WorldTest::TearDown();
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
  }
  // A fresh engine (with the current config) holding a session and the HUD,
  // one frame in: the HUD has made its enemy bars, the session chose a layout.
  void start() {
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
    restart();
    ASSERT_TRUE(eng::install_platform(*engine));
    world().create("Managers")->add_component<Game_Data>();
    hud_object = world().instantiate(eng::PrefabLibrary::get("HUD"));
    hud = hud_object->get_component<UI_Manager>();
    input = hud_object->get_component<Input_manager>();
    ASSERT_TRUE(hud && input);
    frames(1);
  }
  // An enemy the HUD can be told about. Its object stays inactive: the bars
  // only need its identity.
  Character* enemy(enemy_name who) {
    eng::GameObject* go = world().create("Enemy");
    go->set_active(false);
    auto* c = go->add_component<Character>();
    c->Enemy_name = who;
    return c;
  }
  eng::GameObject* part(const std::string& path) {
    eng::Transform* t = hud_object->transform().find(path);
    return t ? &t->game_object() : nullptr;
  }
  eng::EventSystem& ui() { return *world().subsystem<eng::EventSystem>(); }
  // Runs whole frames until about this much game time has passed.
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

  eng::GameObject* hud_object = nullptr;
  UI_Manager* hud = nullptr;
  Input_manager* input = nullptr;
};

}  // namespace hud_test
