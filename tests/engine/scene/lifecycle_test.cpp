// The object lifecycle and the order of a frame, seen through probes that
// journal every hook they receive.
#include <gtest/gtest.h>

#include "engine/scene/serialize.hpp"
#include "tests/support/probe.hpp"

using eng::GameObject;
using eng::Ref;
using testing_support::journal;
using testing_support::journal_of;
using testing_support::TestProbe;
using Lines = std::vector<std::string>;

namespace {

// Runs the engine a frame at a time with probes that add a line such as "A.update" to a shared
// journal, then compares the journal with the exact order expected. The tests follow objects from
// waking and starting through frame phases, disabling, destruction, scene loads and copying. Since
// the journal is shared, most tests clear it before the stretch they examine. A test that needs a
// set number of physics steps changes the frame length first, because that restarts the engine.
class Lifecycle : public testing_support::ProbeTest {
 protected:
  // A fresh engine whose headless frames last dt seconds.
  void use_frame_time(double dt) {
    // The length has to be in config before restart() builds the engine from it. Call this before
    // making probes, since those made earlier belong to the engine being replaced.
    config.fixed_dt = dt;
    restart();
    journal().clear();
  }
  // The journal without the lines of physics steps (frames at 60 a second
  // have them five frames in six).
  static Lines without_steps() {
    Lines out;
    for (auto& l : journal())
      if (l.find(".fixed") == std::string::npos) out.push_back(l);
    return out;
  }
};

// Counts frames until stopped; sets freed when its frame is torn down.
struct SetOnExit {
  // Refers to the test's own variable, which must outlive the routine holding this guard.
  bool& flag;
  ~SetOnExit() { flag = true; }
};
// The loop never ends, so the guard's destructor runs only when the suspended routine is
// destroyed; freed therefore shows that the engine really released it. Both references point at
// the caller's variables and must stay valid until then.
eng::Routine count_frames(int& n, bool& freed) {
  SetOnExit guard{freed};
  for (;;) {
    // Counts before the first wait, so starting the routine already gives 1 and each frame that
    // resumes it adds one more.
    ++n;
    co_await eng::next_frame();
  }
}

TEST_F(Lifecycle, AwakeRunsInsideTheCreatingCallAndStartWaitsForTheNextFrame) {
  TestProbe* a = probe("A");
  EXPECT_EQ(journal(), (Lines{"A.awake", "A.on_enable"}));
  EXPECT_FALSE(a->started());

  // Never active yet: it wakes in its first set_active(true), once.
  GameObject* b = world().create("B");
  // Must come before the probe is added: on an active object the probe would wake inside
  // add_probe.
  b->set_active(false);
  add_probe(*b);
  EXPECT_TRUE(journal_of("B.").empty());
  b->set_active(true);
  b->set_active(false);
  b->set_active(true);
  EXPECT_EQ(journal_of("B."), (Lines{"B.awake", "B.on_enable", "B.on_disable", "B.on_enable"}));

  // Checking a template runs no hook; an active copy wakes before instantiate returns.
  auto tpl = eng::PrefabLibrary::from_json_text(
      "T", R"({"object": {"name": "T", "components": [{"type": "TestProbe"}]}})");
  EXPECT_TRUE(journal_of("T.").empty());
  world().instantiate(tpl);
  EXPECT_EQ(journal_of("T."), (Lines{"T.awake", "T.on_enable"}));

  journal().clear();
  frames(1);
  // Each phase finishes for all three probes before the next begins. There are no fixed lines
  // because the first frame, 1/60 s, is shorter than a physics step of 0.02 s.
  EXPECT_EQ(journal(), (Lines{"A.start", "B.start", "T.start", "A.update", "B.update", "T.update",
                              "A.late", "B.late", "T.late"}));
}

TEST_F(Lifecycle, StartRunsJustBeforeTheFirstStepOrUpdateNeverInTheCreatingCall) {
  use_frame_time(0.02);  // one physics step per frame
  // A lower number runs earlier, so the spawner goes before probes with the default order.
  TestProbe* spawner = probe("S", -900);
  spawner->on_update = [](TestProbe&) {
    if (eng::Time::frame_count() != 1) return;
    TestProbe* made = add_probe(*eng::world().create("InUpdate"));
    // Set after add_probe has returned, so awake and on_enable are journaled without a frame
    // number and the later hooks with one.
    made->stamp_frames = true;
  };
  // This hook runs ahead of the update phase, so its new probe still gets start, update and late
  // in frame 1 and misses just the step that made it.
  spawner->on_fixed = [](TestProbe&) {
    if (eng::Time::frame_count() != 1) return;
    TestProbe* made = add_probe(*eng::world().create("InStep"));
    made->stamp_frames = true;
  };
  frames(2);
  // Made in a physics step: started before its first update, later in that frame.
  EXPECT_EQ(journal_of("InStep."),
            (Lines{"InStep.awake", "InStep.on_enable", "InStep.start@1", "InStep.update@1",
                   "InStep.late@1", "InStep.fixed@2", "InStep.update@2", "InStep.late@2"}));
  // Made during the update phase by a manager that runs first (so the new
  // component sorts after it): nothing more in that frame; the next frame
  // starts it before its physics step.
  EXPECT_EQ(journal_of("InUpdate."),
            (Lines{"InUpdate.awake", "InUpdate.on_enable", "InUpdate.start@2", "InUpdate.fixed@2",
                   "InUpdate.update@2", "InUpdate.late@2"}));
}

TEST_F(Lifecycle, ManagersRunFirstAndCreationOrderBreaksTies) {
  probe("A");
  probe("M", -900);
  probe("B");
  probe("Late", 100);
  probe("N", -900);
  journal().clear();
  frames(1);
  // M and N share -900 and keep their creation order, although A and B were made before N. The
  // same order holds in each of the three phases.
  EXPECT_EQ(journal(), (Lines{"M.start", "N.start", "A.start", "B.start", "Late.start", "M.update",
                              "N.update", "A.update", "B.update", "Late.update", "M.late", "N.late",
                              "A.late", "B.late", "Late.late"}));

  // At a scene load every creation hook runs first, managers ahead.
  world().set_scene_folder(testing_support::fixtures_dir() + "/scenes");
  journal().clear();
  world().load_scene_now("order");
  // Teardown goes by creation (A, M, B, Late, N), not by the execution order that puts M first in
  // a frame. The old scene is gone completely before Mgr, the first of the new one, wakes.
  EXPECT_EQ(journal(),
            (Lines{"A.on_disable", "A.on_destroy", "M.on_disable", "M.on_destroy", "B.on_disable",
                   "B.on_destroy", "Late.on_disable", "Late.on_destroy", "N.on_disable",
                   "N.on_destroy", "Mgr.awake", "Mgr.on_enable", "First.awake", "First.on_enable",
                   "Child.awake", "Child.on_enable", "Second.awake", "Second.on_enable"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheSubtreeAndStopsItsRoutines) {
  TestProbe* parent = probe("P");
  TestProbe* child = probe("C", 0, &parent->transform());
  // Inactive by its own flag before it gets a probe, so it has never woken and must stay silent
  // when its ancestors are switched off and on.
  GameObject* sleeper = world().create("G", &child->transform());
  sleeper->set_active(false);
  add_probe(*sleeper);
  int ticks = 0;
  bool freed = false;
  child->start_coroutine(count_frames(ticks, freed));
  frames(2);
  // One count when the routine starts and one for each of the two frames.
  ASSERT_EQ(ticks, 3);
  journal().clear();

  parent->game_object().set_active(false);
  EXPECT_EQ(journal(), (Lines{"P.on_disable", "C.on_disable"}));
  EXPECT_TRUE(freed) << "a routine of a deactivated object is stopped";
  EXPECT_FALSE(child->game_object().active_in_hierarchy());
  // The child's own flag is untouched; it is inactive only through its parent, which is why it
  // returns when the parent does.
  EXPECT_TRUE(child->game_object().active_self());
  frames(2);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(journal(), (Lines{"P.on_disable", "C.on_disable"})) << "no callbacks while inactive";

  journal().clear();
  parent->game_object().set_active(true);
  EXPECT_EQ(journal(), (Lines{"P.on_enable", "C.on_enable"}));  // G keeps its own flag
  frames(1);
  EXPECT_EQ(ticks, 3) << "a stopped routine does not come back";
  // All ancestors are active again, so this first real activation wakes the probe.
  sleeper->set_active(true);
  EXPECT_EQ(journal_of("G."), (Lines{"G.awake", "G.on_enable"}));
}

TEST_F(Lifecycle, ADisabledComponentGetsNoFrameCallsAndStartsWhenEnabled) {
  use_frame_time(0.02);
  TestProbe* p = probe("D");
  p->stamp_frames = true;
  // Disabled before any frame has run, so start is still owed when the probe is enabled again.
  p->set_enabled(false);
  frames(2);
  p->set_enabled(true);
  frames(1);
  p->set_enabled(false);
  p->set_enabled(true);
  // The number is the last frame begun when the hook ran: disabling before the first frame gives
  // @0, enabling between frames 2 and 3 gives @2. Start then waits for frame 3 and comes before
  // that frame's physics step.
  EXPECT_EQ(journal_of("D."),
            (Lines{"D.awake", "D.on_enable", "D.on_disable@0", "D.on_enable@2", "D.start@3",
                   "D.fixed@3", "D.update@3", "D.late@3", "D.on_disable@3", "D.on_enable@3"}));
}

TEST_F(Lifecycle, HooksMayAddComponentsAndChildrenWhileTheyAreCalled) {
  // On a second activation the hook runs while the object's lists are walked.
  GameObject* go = world().create("G");
  TestProbe* p = add_probe(*go);
  add_probe(*go, 0, "other");
  go->set_active(false);
  journal().clear();
  // The object begins with two components. Once "added" makes three, the size check stops a later
  // activation from adding the pair again.
  p->on_enable_do = [](TestProbe& self) {
    if (self.game_object().components().size() > 2) return;
    add_probe(self.game_object(), 0, "added");
    add_probe(*eng::world().create("child", &self.transform()));
  };
  go->set_active(true);
  // The new component and the child wake inside the call that adds them, in the middle of G's own
  // hook and before "other" is reached. The walk in progress must not enable them a second time.
  EXPECT_EQ(journal(), (Lines{"G.on_enable", "added.awake", "added.on_enable", "child.awake",
                              "child.on_enable", "other.on_enable"}));
  go->set_active(false);
  EXPECT_EQ(journal_of("child.on_disable").size(), 1u);
  EXPECT_EQ(journal_of("added.on_disable").size(), 1u);

  // A creation hook that hides its own object: the rest of the object waits
  // for its next activation to wake.
  GameObject* shy = world().create("Shy");
  shy->set_active(false);
  // The hook is attached while the object is inactive, so it is in place when the first activation
  // wakes the probe.
  add_probe(*shy)->on_awake = [](TestProbe& self) { self.game_object().set_active(false); };
  add_probe(*shy, 0, "second");
  shy->set_active(true);
  EXPECT_TRUE(journal_of("second.").empty());
  // The first probe has already woken, so its hiding hook does not run again and the walk reaches
  // the second one.
  shy->set_active(true);
  EXPECT_EQ(journal_of("second."), (Lines{"second.awake", "second.on_enable"}));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfThePhase) {
  TestProbe* killer = probe("K");
  TestProbe* victim = probe("V");
  TestProbe* lone = probe("Lone");
  GameObject* holder = world().create("Holder");
  TestProbe* first = add_probe(*holder, 0, "H1");
  TestProbe* second = add_probe(*holder, 0, "H2");
  // Handles are kept beside the raw pointers because a handle reads false once its target is gone,
  // while a raw pointer gives no sign.
  Ref<TestProbe> victim_ref = victim;
  Ref<GameObject> victim_obj = &victim->game_object();
  Ref<TestProbe> second_ref = second;
  // Starts everything and uses up the first frame, which has no physics step.
  frames(1);
  journal().clear();

  bool present_after_call = false;
  killer->on_update = [&](TestProbe&) {
    eng::world().destroy(&victim->game_object());
    eng::world().destroy(second);  // only that component
    // Evaluated inside the same update, right after both requests: handles, lookup by name and
    // component list must still show the doomed parts.
    present_after_call = victim_ref && victim_obj && eng::world().find("V") == victim_obj.get() &&
                         holder->get_components<TestProbe>().size() == 2;
  };
  frames(1);
  EXPECT_TRUE(present_after_call);
  EXPECT_FALSE(victim_ref);
  EXPECT_FALSE(victim_obj);
  EXPECT_EQ(eng::world().find("V"), nullptr);
  EXPECT_FALSE(second_ref);
  // Destroying one component leaves its object and the other probe in place.
  EXPECT_EQ(holder->get_components<TestProbe>(), std::vector<TestProbe*>{first});
  EXPECT_TRUE(lone->game_object().active_self());
  // Frame 2 at 60 frames a second has one physics step. The victim still
  // updates in the phase it was destroyed in, and is gone before the late phase.
  EXPECT_EQ(journal_of("V."), (Lines{"V.fixed", "V.update", "V.on_disable", "V.on_destroy"}));
  // The two requests differ within the phase: an object queued as a whole still gets V.update, a
  // component queued alone gets no H2.update.
  EXPECT_EQ(journal_of("H2."), (Lines{"H2.fixed", "H2.on_disable", "H2.on_destroy"}))
      << "a component queued for destruction gets no more frame callbacks";

  // A dead handle throws when used; the guard logs it and the frame goes on.
  killer->on_update = [&](TestProbe&) { victim_ref->counter = 1; };
  journal().clear();
  frames(1);
  EXPECT_TRUE(testing_support::log_has("missing reference", eng::LogLevel::Exception));
  // Lone comes after the killer in the update order, so its update shows that the exception ended
  // one hook and not the phase.
  EXPECT_EQ(journal_of("Lone.update").size(), 1u);
}

TEST_F(Lifecycle, DestroyInsideAPhysicsStepTakesEffectBeforeTheNextStep) {
  // 0.05 s holds two whole steps of 0.02 s, with 0.01 s left over.
  use_frame_time(0.05);  // two steps in the first frame
  TestProbe* watcher = probe("W");
  TestProbe* card = probe("Card");
  Ref<TestProbe> card_ref = card;
  Lines seen;
  // The watcher was made first and so runs before the card in each step: it sees the card in the
  // first step, and in the second the destruction has already been carried out.
  watcher->on_fixed = [&](TestProbe&) { seen.push_back(card_ref ? "card" : "gone"); };
  card->on_fixed = [](TestProbe& self) { eng::world().destroy(&self.game_object()); };
  frames(1);
  EXPECT_EQ(journal_of("Card.fixed").size(), 1u);
  EXPECT_EQ(journal_of("W.fixed").size(), 2u);
  EXPECT_EQ(seen, (Lines{"card", "gone"}));
}

TEST_F(Lifecycle, OnDestroyOnlyForComponentsThatWoke) {
  GameObject* never = world().create("Never");
  never->set_active(false);
  add_probe(*never);
  TestProbe* parent = probe("P");
  parent->game_object().set_active(false);
  // Created under an inactive parent, so the probe added to it next never wakes, although Kid's
  // own flag was not changed.
  GameObject* child = world().create("Kid", &parent->transform());
  add_probe(*child);
  world().destroy(never);
  world().destroy(&parent->game_object());
  frames(1);
  EXPECT_TRUE(journal_of("Never.").empty());
  EXPECT_TRUE(journal_of("Kid.").empty());
  // P did wake before it was hidden. Its on_disable dates from the hiding, and destruction adds
  // just on_destroy.
  EXPECT_EQ(journal_of("P."), (Lines{"P.awake", "P.on_enable", "P.on_disable", "P.on_destroy"}));
  EXPECT_TRUE(world().objects().empty());
}

TEST_F(Lifecycle, DestroyStopsRoutinesAndDelayedCalls) {
  TestProbe* p = probe("R");
  int ticks = 0;
  bool freed = false;
  bool called = false;
  p->start_coroutine(count_frames(ticks, freed));
  p->invoke("later", 0.5f, [&] { called = true; });
  frames(1);
  world().destroy(&p->game_object());
  // Sixty frames are about one second, well past the half-second delay, so a call that had
  // survived would have fired.
  frames(60);
  EXPECT_TRUE(freed);
  // Resumed in frame 1; the destroy asked for between frames takes effect
  // after frame 2's physics step, before its routines.
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(called);
}

// A routine that hides its own object (a panel closing itself) or stops its
// owner's routines keeps running to its next wait, then stops.
TEST_F(Lifecycle, ARoutineMayStopItselfWhileItRuns) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, as none of the lambdas below captures anything.
    void (*stop)(TestProbe&);
  } cases[] = {
      {"deactivate", [](TestProbe& p) { p.game_object().set_active(false); }},
      {"stop_all", [](TestProbe& p) { p.stop_all_coroutines(); }},
      {"deactivate parent",
       [](TestProbe& p) { p.transform().parent()->game_object().set_active(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* root = world().create("Root");
    TestProbe* p = add_probe(*world().create("Panel", &root->transform()));
    int steps = 0;
    bool freed = false;
    // Takes what it needs as parameters, which the coroutine keeps in its own frame. Captures
    // would live in the lambda object instead and depend on how long that lasts.
    auto body = [](TestProbe& self, void (*stop)(TestProbe&), int& steps,
                   bool& freed) -> eng::Routine {
      SetOnExit guard{freed};
      // Waits first, so that the stop happens while the engine is resuming the routine and not
      // inside start_coroutine.
      co_await eng::next_frame();
      stop(self);
      ++steps;  // still runs: the stop takes effect at the next wait
      co_await eng::next_frame();
      ++steps;
    };
    p->start_coroutine(body(*p, c.stop, steps, freed));
    // The first frame runs the stop and sets steps to 1. A routine that failed to stop would reach
    // 2 in the second frame, so three frames are enough to tell.
    frames(3);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(freed);
    // Takes the panel with it, so the next case begins without leftovers, even when the root was
    // hidden.
    world().destroy(root);
    frames(1);
  }
}

TEST_F(Lifecycle, SceneLoadWaitsForTheEndOfTheFrameAndKeepsPersistentObjects) {
  world().register_scene("First", [](eng::World& w) {
    GameObject* keep = w.create("Keep");
    add_probe(*keep);
    w.dont_destroy_on_load(keep);
    add_probe(*w.create("Old"));
    // A parent with a child, so the teardown order within a tree can be seen.
    GameObject* later = w.create("Later");
    add_probe(*later);
    add_probe(*w.create("Kid", &later->transform()));
  });
  world().register_scene("Second", [](eng::World& w) { add_probe(*w.create("New")); });
  world().load_scene_now("First");
  frames(1);
  journal().clear();

  world().find("Old")->get_component<TestProbe>()->on_update = [](TestProbe&) {
    eng::world().load_scene("Second");
    journal().push_back("load requested in " + eng::world().active_scene());
  };
  frames(1);
  // The load requested in Old's update lets the rest of the frame run, late phase included. In the
  // tree both on_disable calls come before the first on_destroy. Keep has no teardown lines
  // because it persists.
  EXPECT_EQ(without_steps(),
            (Lines{"Keep.update", "Old.update", "load requested in First", "Later.update",
                   "Kid.update", "Keep.late", "Old.late", "Later.late", "Kid.late",
                   "Old.on_disable", "Old.on_destroy", "Later.on_disable", "Kid.on_disable",
                   "Later.on_destroy", "Kid.on_destroy", "New.awake", "New.on_enable"}));
  EXPECT_EQ(world().active_scene(), "Second");
  ASSERT_NE(world().find("Keep"), nullptr);
  EXPECT_TRUE(world().find("Keep")->persistent());
  EXPECT_EQ(world().find("Old"), nullptr);

  journal().clear();
  frames(1);
  // New woke at the end of the previous frame but starts only now. Keep gets no second start, and
  // still updates first because it is older.
  EXPECT_EQ(without_steps(),
            (Lines{"New.start", "Keep.update", "New.update", "Keep.late", "New.late"}));
}

TEST_F(Lifecycle, FindObjectOfTypeWalksObjectsInCreationOrder) {
  TestProbe* off = probe("Disabled");
  off->set_enabled(false);
  // Persistent although disabled, so it is still there to be enabled after the scene change.
  world().dont_destroy_on_load(&off->game_object());
  TestProbe* hidden = probe("Hidden");
  hidden->game_object().set_active(false);
  TestProbe* first = probe("First");
  TestProbe* kept = probe("Kept");
  world().dont_destroy_on_load(&kept->game_object());
  TestProbe* last = probe("Last");

  // The two older probes are passed over: one is disabled itself, the other sits on an inactive
  // object.
  EXPECT_EQ(world().find_object_of_type<TestProbe>(), first);
  EXPECT_EQ(world().find_objects_of_type<TestProbe>(),
            (std::vector<TestProbe*>{first, kept, last}));
  // Found through a base type too.
  EXPECT_EQ(world().find_object_of_type<eng::Behaviour>(), first);

  world().register_scene("Empty", [](eng::World&) {});
  world().load_scene("Empty");
  frames(1);
  EXPECT_EQ(world().find_object_of_type<TestProbe>(), kept) << "persistent objects are searched";
  off->set_enabled(true);
  // Once enabled it wins over the other survivor, because it was created earlier.
  EXPECT_EQ(world().find_object_of_type<TestProbe>(), off);
}

TEST_F(Lifecycle, TemplateCopiesPointAtTheirOwnParts) {
  // The references name an id within the template itself, so each copy must resolve "@muzzle" to
  // its own child.
  auto tpl = eng::PrefabLibrary::from_json_text("Gun", R"({"object": {
      "name": "Gun",
      "components": [{"type": "TestProbe", "target": "@muzzle", "peer": "@muzzle", "place": "@muzzle"}],
      "children": [{"id": "muzzle", "name": "Muzzle", "position": [0.5, 0, 0],
                    "components": [{"type": "TestProbe", "label": "muzzle"}]}]}})");
  GameObject* holder = world().create("Hand");
  holder->transform().set_position({10, 0, 0});
  GameObject* a = world().instantiate(tpl, &holder->transform());
  // This overload takes a position and rotation in the world, unlike the one above, which takes a
  // parent.
  GameObject* b = world().instantiate(tpl, eng::Vec3{-3, 1, 0}, eng::Quat::identity());
  for (GameObject* gun : {a, b}) {
    auto* p = gun->get_component<TestProbe>();
    GameObject* muzzle = &gun->transform().find("Muzzle")->game_object();
    EXPECT_EQ(p->target.get(), muzzle);
    EXPECT_EQ(p->peer.get(), muzzle->get_component<TestProbe>());
    EXPECT_EQ(p->place.get(), &muzzle->transform());
  }
  EXPECT_EQ(a->transform().position(), (eng::Vec3{10, 0, 0}))
      << "keeps its local pose under the parent";
  // The muzzle's local offset of 0.5 is added to the gun's -3, with no rotation to turn it.
  EXPECT_EQ(b->transform().find("Muzzle")->position(), (eng::Vec3{-2.5f, 1, 0}));
}

TEST_F(Lifecycle, LiveCopiesRemapInsideReferencesAndKeepOutsideOnes) {
  TestProbe* outside = probe("Outside");
  TestProbe* root = probe("Root");
  TestProbe* second = add_probe(root->game_object(), 0, "second");
  TestProbe* kid = probe("Kid", 0, &root->transform());
  GameObject* sleeper = world().create("Sleeper", &root->transform());
  // Makes the original's probe one that never woke, a state the copy has to take over.
  sleeper->set_active(false);
  add_probe(*sleeper);
  kid->transform().set_local_position({1, 2, 0});
  root->target = &kid->game_object();
  root->place = &kid->transform();
  root->peer = outside;
  root->counter = 7;   // changed at run time: the copy takes the current value
  kid->peer = second;  // the second probe of the root, not the first
  kid->target = &root->game_object();
  GameObject* parent = world().create("Elsewhere");
  parent->transform().set_position({5, 5, 0});
  // Dropping the originals' wake lines leaves just those written by the copy.
  journal().clear();

  GameObject* copy = world().instantiate(root->game_object(), &parent->transform());
  EXPECT_EQ(journal(), (Lines{"Root.awake", "Root.on_enable", "second.awake", "second.on_enable",
                              "Kid.awake", "Kid.on_enable"}))
      << "the active part of the copy wakes before instantiate returns";
  // Listed in the order they were added, so index 0 matches root and index 1 matches second.
  auto copies = copy->get_components<TestProbe>();
  ASSERT_EQ(copies.size(), 2u);
  GameObject* copy_kid = &copy->transform().find("Kid")->game_object();
  auto* ck = copy_kid->get_component<TestProbe>();
  EXPECT_NE(copy, &root->game_object());
  EXPECT_EQ(copy->name(), "Root");
  EXPECT_EQ(copies[0]->target.get(), copy_kid);
  EXPECT_EQ(copies[0]->place.get(), &copy_kid->transform());
  EXPECT_EQ(copies[0]->peer.get(), outside) << "a reference out of the copied tree stays";
  EXPECT_EQ(copies[0]->counter, 7);
  EXPECT_EQ(copies[1]->label, "second");
  EXPECT_EQ(ck->peer.get(), copies[1]);
  EXPECT_EQ(ck->target.get(), copy);
  // The local position survives although the new parent stands at (5, 5, 0).
  EXPECT_EQ(copy_kid->transform().local_position(), (eng::Vec3{1, 2, 0}));
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  GameObject* copy_sleeper = &copy->transform().find("Sleeper")->game_object();
  EXPECT_FALSE(copy_sleeper->active_self());
  journal().clear();
  // The copied probe wakes for the first time here, just as the original's would.
  copy_sleeper->set_active(true);
  EXPECT_EQ(journal(), (Lines{"Sleeper.awake", "Sleeper.on_enable"}));
  EXPECT_EQ(root->target.get(), &kid->game_object()) << "the original is untouched";
}

TEST_F(Lifecycle, CopiesKeepThePoseOfTheOriginal) {
  struct Case {
    const char* what;
    eng::Quat rotation;
    eng::Vec3 scale;
  } cases[] = {
      {"a turn about the view axis", eng::Quat::euler_z(37.25f), {1, 1, 1}},
      {"half a turn about the vertical axis", eng::Quat::euler(0, 180, 0), {1, 1, 1}},
      {"lying down about x", eng::Quat::euler(-90, 0, 0), {1, 1, 1}},
      {"lying down and turned", eng::Quat::euler(90, 30, 20), {1, 1, 1}},
      {"three axes", eng::Quat::euler(30, 45, 60), {1, 1, 1}},
      {"mirrored", eng::Quat::euler_z(10), {-1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* original = world().create("Original");
    original->transform().set_local_rotation(c.rotation);
    original->transform().set_local_scale(c.scale);
    // Away from the origin, so a copy that lost its position would fail along with one that lost
    // its rotation or scale.
    original->transform().set_position({1, 2, 3});
    GameObject* copy = world().instantiate(*original);
    // Comparing where points land tests position, rotation and scale together. It also avoids
    // comparing quaternions, where q and -q stand for the same turn.
    for (eng::Vec3 v : {eng::Vec3{1, 0, 0}, eng::Vec3{0, 1, 0}, eng::Vec3{0, 0, 1}}) {
      eng::Vec3 a = original->transform().transform_point(v);
      eng::Vec3 b = copy->transform().transform_point(v);
      EXPECT_NEAR(a.x, b.x, 1e-5f);
      EXPECT_NEAR(a.y, b.y, 1e-5f);
      EXPECT_NEAR(a.z, b.z, 1e-5f);
    }
  }
}

}  // namespace
