// The bus outlives every scene, its listeners do not: a listener destroyed
// without unsubscribing (its scene was unloaded, or it was destroyed on its
// own) must never be called again. Under the sanitizers a call into the
// freed listener would be a use after free.
#include <gtest/gtest.h>

#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "tests/game/core/core_fixture.hpp"

namespace {

int g_pings = 0;

// Subscribes when created and never unsubscribes.
class Forgetful_Listener : public eng::Behaviour {
  ENG_COMPONENT(Forgetful_Listener)
 public:
  int pings = 0;
  void awake() override {
    EventManager::instatnce().AddEvent("ping", eng::Delegate<>::bind(this, &Forgetful_Listener::on));
    EventManager::instatnce().AddEvent<int>(
        "score", eng::Delegate<int>::bind(this, &Forgetful_Listener::on_score));
  }
  void on() { ++pings, ++g_pings; }
  void on_score(int v) { pings += v, g_pings += v; }
};
ENG_REGISTER_COMPONENT(Forgetful_Listener);

class BusLifeline : public testing_support::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    g_pings = 0;
    world().set_scene_folder(temp_dir());
    testing_support::write_file(
        temp_dir() + "/With_listener.json",
        R"({"objects": [{"name": "Listener", "components": [{"type": "Forgetful_Listener"}]}]})");
    testing_support::write_file(temp_dir() + "/Empty.json", R"({"objects": []})");
  }
};

TEST_F(BusLifeline, AListenerOfAnUnloadedSceneIsSkippedAndDropped) {
  world().load_scene_now("With_listener");
  frames(1);
  bus().InvokEvent("ping");
  bus().InvokEvent<int>("score", 5);
  ASSERT_EQ(g_pings, 6) << "alive, it hears both events";

  world().load_scene_now("Empty");  // destroys the listener, which never unsubscribed
  frames(1);
  bus().InvokEvent("ping");
  bus().InvokEvent<int>("score", 5);
  EXPECT_EQ(g_pings, 6) << "a raise after the scene change skips the dead listener";

  // A listener of the next scene is called alone, once.
  world().load_scene_now("With_listener");
  frames(1);
  bus().InvokEvent("ping");
  EXPECT_EQ(g_pings, 7);
  auto* rec = dynamic_cast<EventAction<>*>(bus().EventDic.at("ping").get());
  ASSERT_TRUE(rec);
  EXPECT_EQ(rec->action.size(), 1u) << "the dead entry is gone from the list";
}

TEST_F(BusLifeline, AListenerDestroyedDuringARaiseIsNotCalledLaterInIt) {
  // The first listener tears the world down; the two after it are gone
  // before their turn comes, though the raise took its list before.
  bus().AddEvent("ping", eng::Delegate<>::keyed(nullptr, "teardown",
                                                [&] { world().destroy_immediate_all(); }));
  world().create("A")->add_component<Forgetful_Listener>();
  world().create("B")->add_component<Forgetful_Listener>();
  frames(1);
  bus().InvokEvent("ping");
  EXPECT_EQ(g_pings, 0);
}

TEST_F(BusLifeline, AListenerOutsideTheEngineStaysSubscribed) {
  std::vector<std::string> calls;
  testing_support::Listener plain{&calls, "plain"};
  bus().AddEvent("ping", plain.plain());
  world().load_scene_now("Empty");
  frames(1);
  bus().InvokEvent("ping");
  EXPECT_EQ(calls, std::vector<std::string>{"plain"})
      << "an object outside the engine has no lifeline: it stays subscribed";
}

}  // namespace
