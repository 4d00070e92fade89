// Box2D's broad phase as we build it: a moved body looks only for the
// categories it can pair with. Every pair the filter accepts must still be
// found: among a heap of bodies that never meet, after a refilter, with
// groups that override the masks, and under a contact filter of our own.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Heap {
  b2World world{b2Vec2(0, 0)};
  b2Body* a = nullptr;
  b2Body* b = nullptr;

  // Two overlapping boxes with the given filters, buried in a heap of others
  // on a category neither of them meets.
  Heap(b2Filter fa, b2Filter fb, int crowd = 60) {
    for (int i = 0; i < crowd; ++i) {
      b2Filter loner;
      loner.categoryBits = 0x0100;
      loner.maskBits = 0x0200;
      body(0.05f * (i % 10), 0.05f * (i / 10), loner);
    }
    a = body(0, 0, fa);
    b = body(0.3f, 0.1f, fb);
  }
  b2Body* body(float x, float y, b2Filter f) {
    b2BodyDef d;
    d.type = b2_dynamicBody;
    d.position.Set(x, y);
    b2Body* body = world.CreateBody(&d);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = 1;
    fd.filter = f;
    body->CreateFixture(&fd);
    return body;
  }
  bool touching() const {
    for (const b2ContactEdge* e = a->GetContactList(); e; e = e->next)
      if (e->other == b && e->contact->IsTouching()) return true;
    return false;
  }
  void step() { world.Step(1.0f / 60, 8, 3); }
};

b2Filter filter(uint16 category, uint16 mask, int16 group = 0) {
  b2Filter f;
  f.categoryBits = category;
  f.maskBits = mask;
  f.groupIndex = group;
  return f;
}

struct AcceptAll : b2ContactFilter {
  bool ShouldCollide(b2Fixture*, b2Fixture*) override { return true; }
};

}  // namespace

TEST(BroadPhase, EveryPairTheFilterAcceptsIsFound) {
  struct Case {
    const char* name;
    b2Filter a, b;
    bool own_filter;
    bool meet;
  };
  const Case cases[] = {
      {"masks both ways", filter(0x1, 0x2), filter(0x2, 0x1), false, true},
      {"mask one way only", filter(0x1, 0x2), filter(0x2, 0x4), false, false},
      {"a zero mask", filter(0x1, 0x0), filter(0x2, 0xFFFF), false, false},
      {"a positive group over zero masks", filter(0x1, 0x0, 3), filter(0x2, 0x0, 3), false, true},
      {"a negative group over masks", filter(0x1, 0x2, -3), filter(0x2, 0x1, -3), false, false},
      {"a filter of our own", filter(0x1, 0x0), filter(0x2, 0x0), true, true},
  };
  for (const Case& c : cases) {
    Heap h(c.a, c.b);
    AcceptAll all;
    if (c.own_filter) h.world.SetContactFilter(&all);
    h.step();
    EXPECT_EQ(h.touching(), c.meet) << c.name;
    // Under the default filter the heap meets nothing: the pair's is the only contact.
    if (!c.own_filter) EXPECT_EQ(h.world.GetContactCount(), c.meet ? 1 : 0) << c.name;
  }
}

TEST(BroadPhase, ARefilteredBodyIsFoundUnderItsNewCategory) {
  // Apart at first (b's category is not in a's mask), then b joins a's mask's
  // category. A refiltered pair is found at the end of a step and touches in the next.
  Heap h(filter(0x1, 0x2), filter(0x4, 0x1));
  h.step();
  EXPECT_FALSE(h.touching());
  h.b->GetFixtureList()->SetFilterData(filter(0x2, 0x1));
  h.step();
  h.step();
  EXPECT_TRUE(h.touching());
  // Refiltered while nothing is near, then found by a body that comes to it:
  // only the newcomer looks, under b's new category.
  h.b->GetFixtureList()->SetFilterData(filter(0x4, 0x1));
  h.a->SetTransform(b2Vec2(20, 0), 0);
  h.step();
  h.step();
  EXPECT_FALSE(h.touching());
  h.b->GetFixtureList()->SetFilterData(filter(0x2, 0x1));
  h.step();
  h.a->SetTransform(b2Vec2(0.3f, 0.1f), 0);
  h.step();
  h.step();
  EXPECT_TRUE(h.touching());
}

TEST(BroadPhase, AResterIsFoundByTheBodyThatMoves) {
  // Only the moving body queries: its mask must reach the resting one's category
  // even when the resting body's own subtree is full of categories it does not want.
  Heap h(filter(0x1, 0x2), filter(0x2, 0x1));
  h.b->SetTransform(b2Vec2(5, 0), 0);
  h.step();
  h.step();
  EXPECT_FALSE(h.touching());
  h.b->SetType(b2_staticBody);
  h.step();
  h.a->SetTransform(b2Vec2(5.2f, 0.1f), 0);
  h.step();
  h.step();
  EXPECT_TRUE(h.touching());
}
