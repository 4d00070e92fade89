#pragma once
// The real Props_Test scene, headless: the fixture finds its objects by
// name, drives the player with keys and steps real frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/app/platform.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/null_backend.hpp"
#include "engine/core/random.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/time/time.hpp"
#include "game/core/EventManager.hpp"
#include "game/core/PoolManager.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/player_control.hpp"
#include "tests/support/test_world.hpp"

namespace props_test {

using T = state_Type_player;
using testing_support::log_has;

class PropsScene : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
    WorldTest::SetUp();
    config.data_dir = temp_dir();
    restart();
    ASSERT_TRUE(eng::install_platform(*engine));
    eng::Random::seed_all(3);
    world().set_scene_folder(testing_support::content_dir() + "/scenes");
    world().load_scene_now("Props_Test");
    player = find<player_control>("Player");
    ASSERT_TRUE(player);
  }
  void TearDown() override {
    WorldTest::TearDown();
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
  }

  template <class C>
  C* find(const std::string& name) {
    eng::GameObject* go = world().find(name);
    return go ? go->get_component<C>() : nullptr;
  }
  // Moves a fighter (its root body too) and stops it.
  static void place(eng::Component& c, eng::Vec2 at) {
    c.transform().set_position({at.x, at.y, at.y});
    if (auto* rb = c.game_object().get_component<eng::Rigidbody2D>()) rb->set_velocity({});
  }
  void key_down(eng::Key k) { eng::Input::inject(eng::InputEvent::key_down(k)); }
  void key_up(eng::Key k) { eng::Input::inject(eng::InputEvent::key_up(k)); }
  void tap(eng::Key k) {
    key_down(k);
    frames(1);
    key_up(k);
    frames(1);
  }
  // Runs frames until done() or max frames; true when done() came true.
  bool run_until(const std::function<bool()>& done, int max = 600) {
    for (int i = 0; i < max; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  // Punches (J every 18 frames) until done() or max frames.
  bool punch_until(const std::function<bool()>& done, int max = 600) {
    for (int i = 0; i < max; i += 18) {
      if (done()) return true;
      tap(eng::Key::J);
      if (run_until(done, 16)) return true;
    }
    return done();
  }
  // Sounds started so far (the headless audio backend records them).
  static size_t sounds_played() {
    auto* audio = eng::AudioSystem::current();
    return audio && audio->null_backend() ? audio->null_backend()->count(eng::AudioOp::Play) : 0;
  }
  // A released minion is an extra: beaten, it counts for no room.
  template <class Minion>
  void expect_uncounted(eng::Ref<Minion>& minion) {
    ASSERT_TRUE(minion);
    EXPECT_TRUE(minion->is_Call_Character);
    int kills = Bound_Manager::Instance->Cur_level_Kill_Count;
    int room = Bound_Manager::Instance->Cur_Level;
    minion->On_hurt(1000, player->position2(), {0, 0}, 2, true);
    EXPECT_TRUE(run_until([&] { return !minion; }, 1200)) << "beaten and gone";
    EXPECT_EQ(Bound_Manager::Instance->Cur_level_Kill_Count, kills);
    EXPECT_EQ(Bound_Manager::Instance->Cur_Level, room);
  }
  static float height_of(const Character& c) {
    return c.Modle ? c.Modle->position().y - c.transform().position().y : 0;
  }

  player_control* player = nullptr;
};

}  // namespace props_test
