// The trigger pass: which pairs exist, the order of ends, begins and stays,
// and ends when a collider goes away.
#include <gtest/gtest.h>

#include "engine/scene/world.hpp"
#include "tests/engine/physics/physics_test.hpp"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

class TriggerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    TriggerLog::lines().clear();
  }
  Lines take() {
    Lines out;
    out.swap(TriggerLog::lines());
    return out;
  }
  // A static trigger zone on the "Trigger" layer.
  GameObject* zone(const std::string& name, Vec2 pos) {
    GameObject* go = object(name, pos, "Trigger");
    box(go, {1, 1}, true);
    go->add_component<TriggerLog>();
    return go;
  }
  // A dynamic fighter root on "Enemy".
  GameObject* walker(const std::string& name, Vec2 pos) {
    GameObject* go = object(name, pos, "Enemy");
    body(go, BodyType::Dynamic);
    circle(go, 0.25f);
    go->add_component<TriggerLog>();
    return go;
  }
};

TEST_F(TriggerTest, BeginThenStaysThenEnd) {
  zone("zone", {1, 0});
  GameObject* w = walker("walker", {0, 0});
  w->get_component<eng::Rigidbody2D>()->set_velocity({10, 0});  // 0.2 per step
  steps(1);  // reaches 0.2: its edge is at 0.45, the zone starts at 0.5
  EXPECT_EQ(take(), Lines{});
  steps(1);
  EXPECT_EQ(take(), (Lines{"enter zone<walker", "enter walker<zone"}));  // the trigger first
  steps(1);
  EXPECT_EQ(take(), (Lines{"stay zone<walker", "stay walker<zone"}));
  steps(6);  // at 1.8 its edge is at 1.55: out
  Lines l = take();
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(Lines(l.end() - 2, l.end()), (Lines{"exit zone<walker", "exit walker<zone"}));
  EXPECT_EQ(physics->trigger_pair_count(), 0u);
}

// In one pass: all ends, then all begins, then all stays, each by (trigger id, other id).
TEST_F(TriggerTest, OnePassOrdersEndsBeginsStays) {
  zone("t1", {0, 0});
  zone("t2", {10, 0});
  GameObject* a = walker("a", {10, 0});
  walker("b", {0, 0.2f});
  steps(1);
  EXPECT_EQ(take(), (Lines{"enter t1<b", "enter b<t1", "enter t2<a", "enter a<t2"}));
  a->transform().set_position({0, -0.2f, 0});
  steps(1);
  EXPECT_EQ(take(), (Lines{"exit t2<a", "exit a<t2", "enter t1<a", "enter a<t1", "stay t1<b",
                           "stay b<t1"}));
}

// The pair ends the moment a side goes away, while it can still be read; a
// side that is gone or inactive itself hears nothing.
TEST_F(TriggerTest, EndsWhenASideGoesAway) {
  struct Case {
    const char* name;
    bool on_trigger;  // act on the zone rather than on the walker
    void (*act)(GameObject*);
    Lines expected;
  } cases[] = {
      {"walker collider disabled",
       false,
       [](GameObject* g) { g->get_component<eng::CircleCollider2D>()->set_enabled(false); },
       {"exit zone<walker", "exit walker<zone"}},
      {"walker deactivated",
       false,
       [](GameObject* g) { g->set_active(false); },
       {"exit zone<walker"}},
      {"walker destroyed", false, [](GameObject* g) { eng::destroy(g); }, {"exit zone<walker"}},
      {"walker collider destroyed",
       false,
       [](GameObject* g) { eng::destroy(g->get_component<eng::CircleCollider2D>()); },
       {"exit zone<walker", "exit walker<zone"}},
      {"zone destroyed", true, [](GameObject* g) { eng::destroy(g); }, {"exit walker<zone"}},
      {"zone disabled",
       true,
       [](GameObject* g) { g->get_component<eng::BoxCollider2D>()->set_enabled(false); },
       {"exit zone<walker", "exit walker<zone"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Ref<GameObject> z = zone("zone", {0, 0});
    eng::Ref<GameObject> w = walker("walker", {0, 0});
    steps(2);
    take();
    c.act(c.on_trigger ? z.get() : w.get());
    world().process_destroy_queue();
    EXPECT_EQ(take(), c.expected);
    steps(2);  // no second end, no stays
    EXPECT_EQ(take(), Lines{});
    EXPECT_EQ(physics->trigger_pair_count(), 0u);
    eng::destroy(z.get());  // a destroyed one reads as null
    eng::destroy(w.get());
    steps(1);
    take();
  }
}

TEST_F(TriggerTest, CollidersThatComeBackBeginAgain) {
  zone("zone", {0, 0});
  GameObject* w = walker("walker", {0, 0});
  steps(1);
  w->set_active(false);
  take();
  w->set_active(true);
  steps(1);
  EXPECT_EQ(take(), (Lines{"enter zone<walker", "enter walker<zone"}));
}

// Box2D reports no contact unless one body is dynamic; our pass needs only
// one Rigidbody2D of any type, and the matrix to allow the layers.
TEST_F(TriggerTest, PairsOfEveryBodyTypeTheMatrixAllows) {
  enum Kind { None, Static, Kinematic, Dynamic };
  struct Case {
    Kind trigger, other;
    const char* other_layer;
    bool pair;
  } cases[] = {
      {None, Kinematic, "Enemy", true},      {Kinematic, None, "Enemy", true},
      {Kinematic, Kinematic, "Enemy", true}, {Kinematic, Static, "Enemy", true},
      {None, Dynamic, "Enemy", true},        {None, None, "Enemy", false},
      {None, Kinematic, "emoty", false},     {None, Kinematic, "P_modle", true},
      {None, Kinematic, "E_modle", false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.trigger) + " x " + std::to_string(c.other) + " " + c.other_layer);
    auto make = [&](const char* name, Kind k, const char* layer, bool trigger) {
      GameObject* go = object(name, {0, 0}, layer);
      if (k != None)
        body(go, k == Static      ? BodyType::Static
                 : k == Kinematic ? BodyType::Kinematic
                                  : BodyType::Dynamic);
      circle(go, 0.3f, trigger);
      return go;
    };
    GameObject* t = make("t", c.trigger, "Trigger", true);
    GameObject* o = make("o", c.other, c.other_layer, false);
    steps(1);
    EXPECT_EQ(physics->trigger_pair_count(), c.pair ? 1u : 0u);
    eng::destroy(t);
    eng::destroy(o);
    steps(1);
  }
}

TEST_F(TriggerTest, LayerAndTriggerSwitchesRefilter) {
  GameObject* z = zone("zone", {0, 0});
  GameObject* w = walker("walker", {0, 0});
  steps(1);
  take();
  w->set_layer(eng::Layers::name_to_layer("emoty"));  // meets nothing
  steps(1);
  EXPECT_EQ(take(), (Lines{"exit zone<walker", "exit walker<zone"}));
  w->set_layer(eng::Layers::name_to_layer("Enemy"));
  steps(1);
  EXPECT_EQ(take(), (Lines{"enter zone<walker", "enter walker<zone"}));
  auto* zone_box = z->get_component<eng::BoxCollider2D>();
  zone_box->set_is_trigger(false);  // two solids: no pair (and Trigger x Enemy pushes apart)
  steps(1);
  EXPECT_EQ(take(), (Lines{"exit zone<walker", "exit walker<zone"}));
  zone_box->set_is_trigger(true);
  w->transform().set_position({0, 0, 0});
  steps(1);
  EXPECT_EQ(take(), (Lines{"enter zone<walker", "enter walker<zone"}));
}

// A handler that disables a collider during the pass: its pending begin is
// never delivered, and so it gets no end either.
class Deactivator : public eng::Component {
  ENG_COMPONENT(Deactivator)
 public:
  GameObject* victim = nullptr;
  void on_trigger_enter(eng::Collider2D&) override {
    if (victim) victim->set_active(false);
  }
};

TEST_F(TriggerTest, HandlersMayChangeThingsMidPass) {
  GameObject* z1 = zone("z1", {0, 0});
  zone("z2", {0, 0});
  GameObject* w = walker("walker", {0, 0});
  z1->add_component<Deactivator>()->victim = w;
  steps(1);
  EXPECT_EQ(take(), (Lines{"enter z1<walker", "exit z1<walker"}));  // the walker went inactive
  steps(1);
  EXPECT_EQ(take(), Lines{});
}

// Callbacks reach the collider's object and its body's object, disabled components too.
TEST_F(TriggerTest, CallbacksReachTheBodyObjectAndDisabledComponents) {
  zone("zone", {0, 0});
  GameObject* root = object("root", {0, 0}, "Enemy");
  body(root, BodyType::Dynamic);
  root->add_component<TriggerLog>();
  GameObject* model = object("Modle", {0, 0}, "Enemy", root);
  circle(model, 0.25f);
  model->add_component<TriggerLog>()->set_enabled(false);
  steps(1);
  EXPECT_EQ(take(), (Lines{"enter zone<Modle", "enter Modle<zone", "enter root<zone"}));
}

}  // namespace
}  // namespace physics_test
