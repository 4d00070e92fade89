#pragma once
// A headless engine with the whole platform (input, physics, animation),
// the fight's managers, and the real player and brawler templates, so the
// fighters run exactly as in a scene. Helpers press keys through the input
// module and run frames until something happens.
#include <functional>
#include <string>

#include "engine/app/platform.hpp"
#include "engine/core/random.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/serialize.hpp"
#include "engine/time/time.hpp"
#include "game/core/EventManager.hpp"
#include "game/core/PoolManager.hpp"
#include "game/enemies/brawler/Man_Control.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/Input_manager.hpp"
#include "game/player/player_control.hpp"
#include "game/ui/UI_Manager.hpp"
#include "tests/support/test_world.hpp"

namespace testing_support {

class FighterTest : public WorldTest {
 protected:
  void SetUp() override {
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
    WorldTest::SetUp();
    ASSERT_TRUE(eng::install_platform(*engine));
    eng::Random::seed_all(7);
    managers = world().create("Managers");
    session = managers->add_component<Game_Data>();
    session->data_table = Game_Data_Table_ref("tables/Game_Data_Table.json");
    session->Gravity_scale = 1.0f;
    input = managers->add_component<Input_manager>();
    hud = managers->add_component<UI_Manager>();
  }
  void TearDown() override {
    WorldTest::TearDown();
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
  }

  player_control* spawn_player(eng::Vec2 at) {
    auto* go = world().instantiate(eng::PrefabLibrary::get("Player"), {at.x, at.y, at.y},
                                   eng::Quat::identity());
    auto* p = go->get_component<player_control>();
    session->Player = p;
    return p;
  }
  // Brawlers start asleep, as in a room; awake ones move and punch.
  Man_Control* spawn_brawler(eng::Vec2 at, bool awake) {
    auto* go = world().instantiate(eng::PrefabLibrary::get("Brawler"), {at.x, at.y, at.y},
                                   eng::Quat::identity());
    auto* b = go->get_component<Man_Control>();
    b->is_active = awake;
    return b;
  }
  // A room wall on layer "Bound".
  eng::GameObject* wall(float x) {
    auto* go = world().create("Wall");
    go->set_layer(eng::Layers::name_to_layer("Bound"));
    go->transform().set_position({x, 0, 0});
    go->add_component<eng::BoxCollider2D>()->set_size({0.6f, 8});
    return go;
  }

  // Keys go in through the input module; each takes effect in the next frame.
  void key_down(eng::Key k) { eng::Input::inject(eng::InputEvent::key_down(k)); }
  void key_up(eng::Key k) { eng::Input::inject(eng::InputEvent::key_up(k)); }
  // A press: down in the next frame, up in the one after.
  void tap(eng::Key k) {
    key_down(k);
    frames(1);
    key_up(k);
    frames(1);
  }
  static float now() { return eng::Time::time(); }

  eng::GameObject* managers = nullptr;
  Game_Data* session = nullptr;
  Input_manager* input = nullptr;
  UI_Manager* hud = nullptr;
};

}  // namespace testing_support
