// Overlap queries, the zero-distance circle cast and rays.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/world.hpp"
#include "tests/engine/physics/physics_test.hpp"

namespace physics_test {
namespace {

class QueryTest : public PhysicsTest {
 protected:
  // Keeps the order of the query's result, so the comparisons below check the order as well as the
  // set.
  std::vector<std::string> names(const std::vector<eng::Collider2D*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->name());
    return out;
  }
};

using Names = std::vector<std::string>;

TEST_F(QueryTest, ResultsComeByIdAndHonourTheMask) {
  // Spread in x so Box2D's tree order is not creation order.
  const char* layers[] = {"Enemy", "Player", "Ignore Raycast", "Enemy", "Bound", "Enemy"};
  for (int i = 0; i < 6; ++i) {
    // i * 5 % 6 gives 0, 5, 4, 3, 2, 1, so c1 lies farthest right at 0.5 and c5 at 0.1. With a
    // radius of 0.6 the query circle reaches all six, which leaves the layer as the one reason for
    // a missing name.
    GameObject* go = object("c" + std::to_string(i), {(i * 5 % 6) * 0.1f, 0}, layers[i]);
    // Half of them get a dynamic body and half stay bare colliders, so the results have to merge
    // both kinds in id order.
    if (i % 2) body(go, BodyType::Dynamic);
    circle(go, 0.6f, i == 3);  // one trigger: queries see triggers
  }
  EXPECT_EQ(names(physics->overlap_circle_all({0.25f, 0}, 0.5f)),
            (Names{"c0", "c1", "c3", "c4", "c5"}));  // no "Ignore Raycast" by default
  EXPECT_EQ(names(physics->overlap_circle_all({0.25f, 0}, 0.5f, mask({"Enemy"}))),
            (Names{"c0", "c3", "c5"}));
  // "Ignore Raycast" is left out by the default mask only; a mask that names it finds it.
  EXPECT_EQ(names(physics->overlap_box_all({0.25f, 0}, {1, 1}, 0, mask({"Ignore Raycast"}))),
            (Names{"c2"}));
  // The single-result query returns the lowest id that passes the mask: c0, not c3, c4 or c5.
  EXPECT_EQ(physics->overlap_circle({0.25f, 0}, 0.5f, mask({"Bound", "Enemy"}))->name(), "c0");
  EXPECT_EQ(physics->overlap_box({0.25f, 0}, {1, 1}, 0, mask({"Player"}))->name(), "c1");
  EXPECT_EQ(physics->overlap_circle({0.25f, 0}, 0.5f, mask({"card"})), nullptr);
}

TEST_F(QueryTest, WhatCountsAsPresent) {
  GameObject* disabled = object("disabled", {0, 0});
  circle(disabled, 0.5f)->set_enabled(false);
  GameObject* inactive = object("inactive", {0, 0});
  circle(inactive, 0.5f);
  inactive->set_active(false);
  GameObject* doomed = object("doomed", {0, 0});
  body(doomed, BodyType::Dynamic);
  circle(doomed, 0.5f);
  world().destroy(doomed);
  // destroy only queues the object, so it is still found until the next step. The disabled
  // collider and the inactive object are already out.
  EXPECT_EQ(names(physics->overlap_circle_all({0, 0}, 0.1f)), (Names{"doomed"}));
  steps(1);  // the destroy queue runs
  EXPECT_TRUE(physics->overlap_circle_all({0, 0}, 0.1f).empty());
  disabled->get_component<eng::CircleCollider2D>()->set_enabled(true);
  inactive->set_active(true);
  // Both are found at once, without a step in between.
  EXPECT_EQ(names(physics->overlap_circle_all({0, 0}, 0.1f)), (Names{"disabled", "inactive"}));
}

// Touching counts; a gap of 0.01 does not (Box2D's polygon skin would say it does).
TEST_F(QueryTest, TouchingCountsAndBoxesHaveNoSkin) {
  GameObject* ball = object("ball", {0, 0});
  circle(ball, 0.5f);
  GameObject* wall = object("wall", {5, 0});
  box(wall, {1, 2});
  GameObject* prop = object("prop", {10, 0});
  prop->transform().set_euler_angles({0, 0, 90});  // lying on its side: 0.7 wide, 0.46 tall
  box(prop, {0.46f, 0.7f});
  // The positions come from the sizes. A box half of 0.5 and the ball's radius 0.5 touch at 1.0,
  // and a circle of 0.3 touches at 0.8. The wall's corner is (5.5, 1), 0.1414 from (5.6, 1.1), so
  // radius 0.14 misses and 0.15 hits. The lying prop ends at x = 10.35 and the query box begins at
  // 10.34; the prop's top is at 0.23 and the box above it begins at 0.25.
  struct Case {
    const char* name;
    bool is_box;
    Vec2 center, size;  // a circle query uses size.x as its radius
    const char* expected;
  } cases[] = {
      {"box touching the ball", true, {1.0f, 0}, {1, 1}, "ball"},
      {"box 0.01 beside the ball", true, {1.01f, 0}, {1, 1}, nullptr},
      {"circle touching the ball", false, {0.8f, 0}, {0.3f, 0}, "ball"},
      {"circle just off the ball", false, {0.81f, 0}, {0.3f, 0}, nullptr},
      {"circle off the wall's corner", false, {5.6f, 1.1f}, {0.14f, 0}, nullptr},
      {"circle at the wall's corner", false, {5.6f, 1.1f}, {0.15f, 0}, "wall"},
      {"box reaching the lying prop's end", true, {10.44f, 0}, {0.2f, 0.2f}, "prop"},
      {"box above the lying prop", true, {10, 0.35f}, {0.2f, 0.2f}, nullptr},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Collider2D* hit = c.is_box ? physics->overlap_box(c.center, c.size)
                                    : physics->overlap_circle(c.center, c.size.x);
    // A miss is compared as "none", so a failure prints names and a null hit is not dereferenced.
    EXPECT_EQ(hit ? hit->name() : std::string("none"), c.expected ? c.expected : "none");
  }
}

// A walker turns at a wall it already overlaps: the cast must report it.
TEST_F(QueryTest, ZeroDistanceCircleCastHitsWhatItOverlaps) {
  GameObject* first = object("wall_a", {2, 0}, "Bound");
  box(first, {1, 4});  // x from 1.5 to 2.5
  GameObject* second = object("wall_b", {2.2f, 0}, "Bound");
  box(second, {1, 4});
  // It sits where the first cast is made, so the mask has to keep it out of the result.
  GameObject* enemy = object("enemy", {1.3f, 0}, "Enemy");
  circle(enemy, 0.25f);
  const uint32_t bound = mask({"Bound"});

  // The circle reaches from 1.05 to 1.55 and so overlaps wall_a by 0.05. With distance 0 the
  // direction plays no part in the expected hit.
  auto hit = physics->circle_cast({1.3f, 0.5f}, 0.25f, {1, 0}, 0, bound);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "wall_a");  // wall_b starts at 1.7, out of reach
  EXPECT_NEAR(hit.point.x, 1.5f, 1e-6f);      // the wall's point nearest the centre
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-6f);
  EXPECT_EQ(hit.distance, 0);

  hit = physics->circle_cast({1.9f, 0}, 0.25f, {1, 0}, 0, bound);  // overlaps both
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "wall_a");  // the lower id
  EXPECT_NEAR(hit.point.x, 1.9f, 1e-6f);      // the centre is inside: the centre itself

  hit = physics->circle_cast({0, 0}, 0.25f, {1, 0}, 0, bound);
  EXPECT_FALSE(hit);
  // After a miss the point is zero, not what the previous cast left in hit.
  EXPECT_EQ(hit.point, Vec2(0, 0));

  hit = physics->circle_cast({0, 0}, 0.25f, {1, 0}, 3, bound);  // a real sweep
  ASSERT_TRUE(hit);
  // The circle's edge starts at 0.25 and meets the wall at 1.5, so its centre travels 1.25.
  // fraction is that distance over the 3 asked for, and the normal points back at the caster.
  EXPECT_NEAR(hit.distance, 1.25f, 1e-5f);
  EXPECT_NEAR(hit.fraction, 1.25f / 3, 1e-5f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-6f);
}

TEST_F(QueryTest, RaysHitTheNearestShapeAndStartingInsideCounts) {
  GameObject* far = object("far", {3, 0}, "Enemy");
  box(far, {1, 1});
  GameObject* near = object("near", {1.5f, 0}, "Enemy");
  circle(near, 0.25f, true);
  GameObject* other = object("player", {0.8f, 0}, "Player");
  box(other, {0.2f, 0.2f});
  const uint32_t enemy = mask({"Enemy"});

  // The player's box begins at x = 0.7, before both enemies, but the mask leaves it out. "near"
  // begins at 1.5 - 0.25 = 1.25.
  auto hit = physics->raycast({0, 0}, {1, 0}, 10, enemy);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "near");  // nearer, though made later, and a trigger
  EXPECT_NEAR(hit.distance, 1.25f, 1e-5f);
  EXPECT_NEAR(hit.point.x, 1.25f, 1e-5f);

  // "far" covers x from 2.5 to 3.5. A ray that starts inside reports its own origin at distance 0.
  hit = physics->raycast({3.2f, 0.1f}, {1, 0}, 10, enemy);  // starts inside "far"
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "far");
  EXPECT_EQ(hit.distance, 0);
  EXPECT_EQ(hit.point, Vec2(3.2f, 0.1f));

  EXPECT_FALSE(physics->raycast({0, 0}, {1, 0}, 1.2f, enemy));  // too short
  EXPECT_FALSE(physics->raycast({0, 0}, {-1, 0}, 10, enemy));   // wrong way
  // Without the mask the player's box is the first thing in the way.
  EXPECT_EQ(physics->raycast({0, 0}, {1, 0}, 10).collider->name(), "player");
  // The ray is at y = 0.25 above the centre of "near" and passes that centre at a distance of
  // about 0.224, just inside its radius of 0.25.
  hit = physics->raycast({0, 1}, {1, -0.5f}, 10, enemy);  // slanted, unnormalised direction
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "near");
}

// Triggers live in a broad phase of their own; every way a trigger's body or
// shape can change must leave it findable where it is now, and only there.
TEST_F(QueryTest, TriggersAreFoundWhereTheyAreNow) {
  // change alters the trigger and returns the point to query afterwards; found tells whether the
  // trigger should be there.
  struct Case {
    const char* name;
    BodyType type;
    float gravity;
    // Changes the trigger (and its parent); returns where to look for it.
    std::function<Vec2(GameObject* parent, GameObject* go, eng::CircleCollider2D* c)> change;
    bool found;
  };
  auto at = [](GameObject* go) { return go->transform().position().xy(); };
  const Case cases[] = {
      {"falls under gravity", BodyType::Dynamic, 1,
       [&](GameObject*, GameObject* go, eng::CircleCollider2D*) {
         // 40 steps are 0.8 seconds, a fall of about 3 units, so the start point is checked as
         // well.
         steps(40);
         return at(go);
       },
       true},
      {"carried far by its parent", BodyType::Kinematic, 0,
       [&](GameObject* parent, GameObject* go, eng::CircleCollider2D*) {
         parent->transform().set_position(parent->transform().position() + Vec3{0, 30, 0});
         steps(1);
         return at(go);
       },
       true},
      {"carried just past its old bounds", BodyType::Kinematic, 0,
       [&](GameObject* parent, GameObject* go, eng::CircleCollider2D*) {
         // Nine moves of 0.05 add up to 0.45, more than the trigger's width of 0.4. Box2D keeps
         // bounds with a margin and need not update them for a small move, so this is where stale
         // bounds would show.
         for (int i = 0; i < 9; ++i) {
           parent->transform().set_position(parent->transform().position() + Vec3{0.05f, 0, 0});
           steps(1);
         }
         return at(go) + Vec2{0.19f, 0};  // its right edge
       },
       true},
      {"driven by its own velocity", BodyType::Kinematic, 0,
       [&](GameObject*, GameObject* go, eng::CircleCollider2D*) {
         // 10 steps at 40 units a second cover 8 units, this time without touching the transform
         // from outside.
         go->get_component<eng::Rigidbody2D>()->set_velocity({0, -40});
         steps(10);
         return at(go);
       },
       true},
      {"grown", BodyType::Kinematic, 0,
       [&](GameObject*, GameObject* go, eng::CircleCollider2D* c) {
         // No step follows, so the new radius has to count at once: 1.9 is inside 2 but far
         // outside the old 0.2.
         c->set_radius(2);
         return at(go) + Vec2{1.9f, 0};
       },
       true},
      {"on a disabled body", BodyType::Kinematic, 0,
       [&](GameObject*, GameObject* go, eng::CircleCollider2D*) {
         go->get_component<eng::Rigidbody2D>()->set_enabled(false);
         return at(go);
       },
       false},
      {"on a body enabled again", BodyType::Kinematic, 0,
       [&](GameObject*, GameObject* go, eng::CircleCollider2D*) {
         auto* rb = go->get_component<eng::Rigidbody2D>();
         rb->set_enabled(false);
         // The step lets physics run with the body disabled before it comes back.
         steps(1);
         rb->set_enabled(true);
         return at(go);
       },
       true},
      {"made solid and moved", BodyType::Kinematic, 0,
       [&](GameObject* parent, GameObject* go, eng::CircleCollider2D* c) {
         c->set_is_trigger(false);
         parent->transform().set_position(parent->transform().position() + Vec3{0, 5, 0});
         steps(1);
         return at(go);
       },
       true},
      {"made solid, moved and a trigger again", BodyType::Kinematic, 0,
       [&](GameObject* parent, GameObject* go, eng::CircleCollider2D* c) {
         c->set_is_trigger(false);
         // The step lets physics run with the shape solid before it becomes a trigger again.
         steps(1);
         c->set_is_trigger(true);
         parent->transform().set_position(parent->transform().position() + Vec3{0, 5, 0});
         steps(1);
         return at(go);
       },
       true},
  };
  float x = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Objects of earlier cases are not destroyed, so the cases stand 100 apart to keep them out of
    // each other's queries.
    x += 100;
    GameObject* parent = object(std::string(k.name) + " root", {x, 0});
    GameObject* go = object(k.name, {x, 0}, "Default", parent);
    body(go, k.type, 1, k.gravity);
    auto* c = circle(go, 0.2f, true);
    const Vec2 start = at(go);
    // Checked before the change, so a later miss cannot come from a trigger that was not found in
    // the first place.
    EXPECT_EQ(physics->overlap_circle(start, 0.01f), c);
    const Vec2 look = k.change(parent, go, c);
    eng::Collider2D* hit = physics->overlap_circle(look, 0.01f);
    EXPECT_EQ(hit, k.found ? c : nullptr);
    // The small moves and the cases that stay in place are skipped, since their trigger may still
    // cover the start point or lie close to it.
    if ((at(go) - start).length() > 1)  // moved away
      EXPECT_EQ(physics->overlap_circle(start, 0.01f), nullptr) << "still found where it was";
  }
}

// A solid switched to a trigger stops holding bodies up; switched back, it holds them again.
TEST_F(QueryTest, ASolidTurnedTriggerLetsBodiesThroughAndBackHoldsThem) {
  GameObject* floor = object("floor", {0, 0}, "Bound");
  auto* floor_box = box(floor, {4, 0.2f});
  // Drops a ball from y = 1. The floor's top is at 0.1, so with a radius of 0.25 it comes to rest
  // at 0.35, after a fall of about 0.36 seconds.
  auto drop = [&](const char* name) {
    GameObject* ball = object(name, {0, 1}, "Player");
    body(ball, BodyType::Dynamic, 1, 1);
    circle(ball, 0.25f);
    return ball;
  };
  GameObject* first = drop("first");
  steps(60);
  EXPECT_NEAR(first->transform().position().y, 0.35f, 0.02f);  // resting on the floor
  // The ball has rested for about 0.8 seconds and Box2D may have put it to sleep, so the switch
  // has to get it moving again as well.
  floor_box->set_is_trigger(true);
  steps(30);
  // 30 steps of free fall are about 1.8 units, well past the limit tested here.
  EXPECT_LT(first->transform().position().y, -0.5f);
  EXPECT_EQ(physics->overlap_circle({0, 0}, 0.01f), floor_box);
  floor_box->set_is_trigger(false);
  // The second ball starts above the floor after the switch back, so it tests the solid floor
  // afresh while the first is already underneath.
  GameObject* second = drop("second");
  steps(60);
  EXPECT_NEAR(second->transform().position().y, 0.35f, 0.02f);
  EXPECT_LT(first->transform().position().y, -2.0f);  // already below: it falls on
}

}  // namespace
}  // namespace physics_test
