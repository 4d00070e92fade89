// Scene managers (one per type, resolved afresh in each scene) and the named
// event bus (subscription order, duplicates, removal of the last occurrence,
// raising over a snapshot, kinds fixed by the first subscription).
#include <gtest/gtest.h>

#include "engine/scene/registry.hpp"
#include "tests/game/core/core_fixture.hpp"

using testing_support::journal;
using testing_support::journal_of;
using testing_support::Listener;
using Lines = std::vector<std::string>;

// A scene manager that journals its hooks.
class Test_Manager : public SigleManger_Mono<Test_Manager> {
  ENG_COMPONENT(Test_Manager)
 public:
  void awake() override {
    // The base hook comes first, and the journal line after it runs for a duplicate as well, which
    // is why Boss_B.awake is expected below.
    SigleManger_Mono::awake();
    journal().push_back(name() + ".awake");
  }
  void start() override { journal().push_back(name() + ".start"); }
  void update() override { journal().push_back(name() + ".update"); }
  void on_destroy() override { journal().push_back(name() + ".on_destroy"); }
};
// Registered so that a scene can bring the component itself: after two_managers loads, Boss_A
// carries it although no test code adds it.
ENG_REGISTER_COMPONENT(Test_Manager);

namespace {

class Managers : public testing_support::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    world().set_scene_folder(testing_support::fixtures_dir() + "/scenes");
  }
  // Only the managers' lines.
  static Lines manager_lines() {
    Lines out;
    // Filters by the start of the object's name, so lines such as Plain.awake drop out. A manager
    // placed on an object with another name needs its prefix added here.
    for (auto& l : journal())
      if (l.rfind("Boss_", 0) == 0 || l.rfind("Fresh", 0) == 0 || l.rfind("Third", 0) == 0)
        out.push_back(l);
    return out;
  }
};

TEST_F(Managers, ASecondManagerLosesItsComponentAndTheFirstStays) {
  world().load_scene_now("two_managers");
  eng::GameObject* a = world().find("Boss_A");
  eng::GameObject* b = world().find("Boss_B");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(Test_Manager::Instance.get(), a->get_component<Test_Manager>());
  // Frame one starts and updates Boss_A, then destroys Boss_B's component at its end; frame two
  // only updates Boss_A.
  frames(2);
  EXPECT_EQ(manager_lines(), (Lines{"Boss_A.awake", "Boss_B.awake", "Boss_A.start", "Boss_A.update",
                                    "Boss_B.on_destroy", "Boss_A.update"}))
      << "the duplicate never starts or updates; it is destroyed at the end of the first frame";
  ASSERT_EQ(world().find("Boss_B"), b) << "its object stays";
  EXPECT_EQ(b->get_component<Test_Manager>(), nullptr);
  EXPECT_NE(b->get_component<testing_support::TestProbe>(), nullptr) << "and its other components";
  EXPECT_EQ(Test_Manager::Instance.get(), a->get_component<Test_Manager>());

  // One made later goes the same way.
  eng::GameObject* third = world().create("Third");
  third->add_component<Test_Manager>();
  frames(1);
  EXPECT_EQ(third->get_component<Test_Manager>(), nullptr);
  EXPECT_EQ(Test_Manager::Instance.get(), a->get_component<Test_Manager>());
}

TEST_F(Managers, TheManagerOfANewSceneResolvesAfresh) {
  world().load_scene_now("two_managers");
  frames(1);
  // Unlike load_scene_now above, whose objects are looked up at once, this load gets a frame to
  // take effect before Fresh is looked up.
  world().load_scene("one_manager");
  frames(1);
  eng::GameObject* fresh = world().find("Fresh");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(Test_Manager::Instance.get(), fresh->get_component<Test_Manager>());
  EXPECT_NE(fresh->get_component<Test_Manager>(), nullptr) << "not mistaken for a duplicate";
  EXPECT_EQ(journal_of("Boss_A.on_destroy").size(), 1u);
  // It woke before the scene's other objects, so they can read Instance in their creation hooks.
  EXPECT_LT(std::find(journal().begin(), journal().end(), "Fresh.awake"),
            std::find(journal().begin(), journal().end(), "Plain.awake"));

  // A scene built by an empty function holds no manager, so Instance has nothing new to resolve to
  // once Fresh is gone.
  world().register_scene("Empty", [](eng::World&) {});
  world().load_scene("Empty");
  frames(1);
  EXPECT_FALSE(Test_Manager::Instance) << "a destroyed manager reads as absent";
}

// The three listeners append to one shared list, so calls shows the order across listeners and not
// just how often each one ran.
class Bus : public testing_support::CoreTest {
 protected:
  Lines calls;
  Listener f{&calls, "f"}, g{&calls, "g"}, h{&calls, "h"};
};

TEST_F(Bus, ADuplicateIsCalledTwiceAndRemovalTakesTheLastOccurrence) {
  // Each plain() call hands over a delegate made anew; the removals below still match, so
  // delegates are compared by what they call.
  bus().AddEvent("x", f.plain());
  bus().AddEvent("x", g.plain());
  bus().AddEvent("x", f.plain());
  bus().InvokEvent("x");
  EXPECT_EQ(calls, (Lines{"f", "g", "f"}));

  calls.clear();
  bus().RemoveEvent("x", f.plain());  // the later f goes, the first keeps its place
  bus().InvokEvent("x");
  EXPECT_EQ(calls, (Lines{"f", "g"}));

  calls.clear();
  bus().RemoveEvent("x", f.plain());
  bus().RemoveEvent("x", g.plain());
  bus().RemoveEvent("x", g.plain());  // nothing left to remove
  bus().InvokEvent("x");
  EXPECT_TRUE(calls.empty()) << "raising a fully removed name does nothing";
  EXPECT_EQ(bus().EventDic.count("x"), 1u) << "the record stays, empty";

  // Unknown names: nothing happens and nothing is reported.
  bus().InvokEvent("nobody");
  bus().RemoveEvent("nobody", f.plain());
  EXPECT_TRUE(calls.empty());
  // The log is checked for the whole test, so the surplus removal of g and the raise of the
  // emptied "x" must be silent too.
  EXPECT_TRUE(eng::Log::captured().empty());
}

TEST_F(Bus, ChangesDuringARaiseWaitForTheNextOne) {
  struct Meddler {
    EventManager* bus;
    Listener* victim;
    Listener* late;
    Lines* calls;
    void on() {
      calls->push_back("meddler");
      bus->RemoveEvent("Enable_Room", victim->plain());
      bus->AddEvent("Enable_Room", late->plain());
    }
  } meddler{&bus(), &g, &h, &calls};
  bus().AddEvent("Enable_Room", eng::Delegate<>::bind(&meddler, &Meddler::on));
  bus().AddEvent("Enable_Room", g.plain());
  // The raise walks a snapshot of meddler and g. Meddler's changes leave meddler and h subscribed,
  // yet this raise still ends with g, and h is not called.
  bus().InvokEvent("Enable_Room");
  EXPECT_EQ(calls, (Lines{"meddler", "g"})) << "g was removed during the raise but still called";
  calls.clear();
  // Meddler has to go before the second raise, or it would journal its own line again and
  // subscribe h once more.
  bus().RemoveEvent("Enable_Room", eng::Delegate<>::bind(&meddler, &Meddler::on));
  bus().InvokEvent("Enable_Room");
  EXPECT_EQ(calls, (Lines{"h"}));
}

TEST_F(Bus, ArgumentsReachTheListenersInSubscriptionOrder) {
  // g subscribes before f, so the expected g(7), f(7) cannot come from the order in which the
  // listeners are declared.
  bus().AddEvent<int>("score", g.one());
  bus().AddEvent<int>("score", f.one());
  bus().AddEvent<int, std::string>("pair", h.two());
  bus().InvokEvent<int>("score", 7);
  // The types are spelled out to match the subscription's kind; the literal "b" is not a
  // std::string by itself.
  bus().InvokEvent<int, std::string>("pair", 2, "b");
  EXPECT_EQ(calls, (Lines{"g(7)", "f(7)", "h(2,b)"}));
}

TEST_F(Bus, AUseOfAnotherKindIsRefusedWithAnError) {
  // This first subscription, without arguments, fixes the kind of "x" that the next four calls are
  // measured against.
  bus().AddEvent("x", f.plain());
  bus().AddEvent<int>("x", g.one());                 // refused
  bus().InvokEvent<int>("x", 3);                     // refused
  bus().InvokEvent<int, std::string>("x", 3, "no");  // refused
  bus().RemoveEvent<int>("x", g.one());              // refused
  EXPECT_TRUE(calls.empty());
  int errors = 0;
  // Counts only errors that quote the event's name: one for the subscription, two for the raises
  // and one for the removal make 4. The removal is reported even though g was never accepted.
  for (auto& e : eng::Log::captured())
    if (e.level == eng::LogLevel::Error && e.message.find("\"x\"") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 4);
  bus().InvokEvent("x");
  EXPECT_EQ(calls, (Lines{"f"})) << "the record kept its first kind and its listener";
}

}  // namespace
