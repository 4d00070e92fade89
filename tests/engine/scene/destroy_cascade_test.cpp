// Destruction that queues more destruction: an on_destroy that destroys
// other objects (a fighter taking its shadow and its effects with it) must
// see them gone in the same end-of-phase pass, however deep the chain.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/probe.hpp"

using eng::GameObject;
using eng::Ref;
using testing_support::journal_of;
using testing_support::TestProbe;

namespace {

class DestroyCascade : public testing_support::ProbeTest {};

TEST_F(DestroyCascade, DestroysQueuedFromOnDestroyHappenInTheSamePass) {
  // A chain A → B → C → D: each one's on_destroy destroys the next.
  std::vector<TestProbe*> chain;
  for (const char* name : {"A", "B", "C", "D"}) chain.push_back(probe(name));
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    TestProbe* next = chain[i + 1];
    chain[i]->on_destroy_do = [next](TestProbe&) { eng::world().destroy(&next->game_object()); };
  }
  TestProbe* bystander = probe("Bystander");
  std::vector<Ref<GameObject>> refs;
  for (TestProbe* p : chain) refs.emplace_back(&p->game_object());
  frames(1);

  chain[0]->on_update = [&](TestProbe& self) { eng::world().destroy(&self.game_object()); };
  bool seen_in_late = false;
  bystander->on_late = [&](TestProbe&) {
    for (auto& r : refs) seen_in_late = seen_in_late || static_cast<bool>(r);
  };
  frames(1);
  EXPECT_FALSE(seen_in_late) << "the whole chain is gone before the late phase";
  for (size_t i = 0; i < refs.size(); ++i) EXPECT_FALSE(refs[i]) << "link " << i;
  EXPECT_EQ(journal_of("D.on_destroy").size(), 1u);
  EXPECT_TRUE(static_cast<bool>(Ref<GameObject>(&bystander->game_object())));
}

TEST_F(DestroyCascade, AnObjectDestroyedTwiceInACascadeIsDestroyedOnce) {
  TestProbe* a = probe("A");
  TestProbe* b = probe("B");
  // Both destroy each other from their on_destroy; by the time the second
  // hook runs, the first object is gone (its handle says so).
  Ref<GameObject> ra(&a->game_object()), rb(&b->game_object());
  a->on_destroy_do = [rb](TestProbe&) {
    if (rb) eng::world().destroy(rb.get());
  };
  b->on_destroy_do = [ra](TestProbe&) {
    if (ra) eng::world().destroy(ra.get());
  };
  frames(1);
  // B is queued twice: here, and by A's on_destroy in the same pass.
  eng::world().destroy(&a->game_object());
  eng::world().destroy(&b->game_object());
  frames(1);
  EXPECT_EQ(journal_of("A.on_destroy").size(), 1u);
  EXPECT_EQ(journal_of("B.on_destroy").size(), 1u);
  EXPECT_TRUE(eng::world().objects().empty());
}

}  // namespace
