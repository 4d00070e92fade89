// The layer table, the collision matrix file and solid contacts by layer.
#include <gtest/gtest.h>

#include "engine/app/platform.hpp"
#include "engine/physics/collision_matrix.hpp"
#include "engine/scene/serialize.hpp"
#include "tests/engine/physics/physics_test.hpp"

namespace physics_test {
namespace {

class MatrixTest : public PhysicsTest {};

int layer(const char* name) { return eng::Layers::name_to_layer(name); }

// Checks the layer table and the collision matrix that the fixture's physics world loaded, so an
// edit to the data that breaks one of these pairs fails here.
TEST_F(MatrixTest, DataFilesHoldWhatTheGameNeeds) {
  EXPECT_EQ(layer("Default"), 0);
  EXPECT_EQ(layer("Ignore Raycast"), 2);
  for (const char* n : {"Player", "P_modle", "Enemy", "E_modle", "Bound", "emoty", "card", "Ball",
                        "Street", "Trigger"})
    EXPECT_GE(layer(n), 0) << n;

  const eng::CollisionMatrix& m = physics->collision_matrix();
  struct Case {
    const char *a, *b;
    bool meet;
  } cases[] = {
      {"Player", "Bound", true},   {"Enemy", "Bound", true},     {"Enemy", "Street", true},
      {"Ball", "Bound", true},     {"Default", "E_modle", true}, {"Default", "P_modle", true},
      {"Trigger", "Player", true}, {"Trigger", "Enemy", true},   {"Trigger", "P_modle", true},
      {"Trigger", "Ball", true},   {"Ball", "Player", true},     {"Player", "Enemy", false},
      {"Enemy", "Enemy", false},   {"P_modle", "Bound", false},  {"E_modle", "E_modle", false},
      {"emoty", "Enemy", false},   {"emoty", "Default", false},  {"card", "Enemy", false},
      {"Bound", "Street", false},
  };
  for (auto& c : cases) {
    // Both orders are asked, since a contact can name its two layers either way round.
    EXPECT_EQ(m.collides(layer(c.a), layer(c.b)), c.meet) << c.a << " x " << c.b;
    EXPECT_EQ(m.collides(layer(c.b), layer(c.a)), c.meet) << c.b << " x " << c.a;
  }
}

TEST_F(MatrixTest, BadFilesNameTheProblem) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"collisions": {"Enemy": ["Bound"]}})",
       R"(physics.json: collisions.Enemy: lists "Bound" but not the other way round)"},
      {R"({"collisions": {"Enemy": ["Walls"]}})",
       R"(physics.json: collisions.Enemy[0]: no layer named "Walls")"},
      {R"({"collisions": {"Enemy": "Bound"}})",
       R"(physics.json: collisions: Enemy: expected a list, got a string "Bound")"},
      {R"({"collisions": {"Enemy": [7]}})",
       "physics.json: collisions.Enemy[0]: expected a string, got a number"},
      {R"({"layers": []})", "physics.json: layers: unknown field"},
      {R"({"comment": "x"})", "physics.json: collisions: missing"},
      {R"({"collisions": )", "physics.json: malformed JSON"},
  };
  // The cases that list a single layer pair are rejected before a matrix exists, so each message
  // has to carry the file name and the path to the bad entry.
  for (auto& c : cases) {
    try {
      eng::CollisionMatrix::parse(c.text, "physics.json");
      // Reached when parse returns without throwing, which would otherwise pass unnoticed.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const eng::DataError& e) {
      // rfind with start 0 matches at the beginning or not at all, so this is a prefix test: the
      // message may go on with further detail, for example after "malformed JSON".
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
  // A pair of different layers must be listed from both sides, while a layer that meets itself is
  // listed once, under its own name. Pairs left out, such as Bound with Bound, do not collide.
  auto m = eng::CollisionMatrix::parse(
      R"({"collisions": {"Enemy": ["Bound", "Enemy"], "Bound": ["Enemy"]}})", "physics.json");
  EXPECT_TRUE(m.collides(layer("Enemy"), layer("Enemy")));
  EXPECT_TRUE(m.collides(layer("Bound"), layer("Enemy")));
  EXPECT_FALSE(m.collides(layer("Bound"), layer("Bound")));
  EXPECT_FALSE(m.collides(layer("Player"), layer("Enemy")));
}

// A fighter walking at a room wall stops; one walking through another
// fighter does not; a run-time layer change refilters at once.
TEST_F(MatrixTest, SolidContactsFollowTheMatrix) {
  GameObject* wall = object("Right_Bound", {2, 0}, "Bound");
  box(wall, {0.5f, 10});  // face at x = 1.75
  // It stands in the walker's path: the centres pass 0.1 apart while the two radii add up to 0.5.
  GameObject* other = object("other", {1, 0.1f}, "Enemy");
  body(other, BodyType::Dynamic);
  circle(other, 0.25f);
  GameObject* walker = object("walker", {0, 0}, "Enemy");
  auto* rb = body(walker, BodyType::Dynamic);
  circle(walker, 0.25f);
  rb->set_velocity({3, 0});
  // 30 steps of 0.02 at speed 3 would reach x = 1.8. The wall's face at 1.75 less the radius 0.25
  // stops the centre at 1.5.
  steps(30);
  EXPECT_NEAR(walker->transform().position().x, 1.5f, 0.02f);  // passed "other", held by the wall
  EXPECT_NEAR(other->transform().position().x, 1, 1e-6f);
  walker->set_layer(layer("emoty"));
  // The wall took the speed away, so it is set again. 20 steps then add 1.2, from 1.5 to about
  // 2.7, while the wall's far face is at 2.25.
  rb->set_velocity({3, 0});
  steps(20);
  EXPECT_GT(walker->transform().position().x, 2.5f);  // through the wall
}

// Built on WorldTest and not on PhysicsTest, so that the physics under test comes from
// install_platform and not from the other fixture's SetUp.
class PlatformTest : public testing_support::WorldTest {};

TEST_F(PlatformTest, HeadlessRunsGetPhysicsWithTheDataMatrix) {
  ASSERT_TRUE(eng::install_platform(*engine));
  eng::PhysicsWorld::install(world());  // never twice
  int count = 0;
  // Counted by name, because a lookup by type would not show a second copy.
  for (auto& s : world().subsystems()) count += std::string(s->name()) == "Physics";
  EXPECT_EQ(count, 1);
  auto* p = world().subsystem<eng::PhysicsWorld>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(&eng::PhysicsWorld::current(), p);
  EXPECT_FALSE(p->collision_matrix().collides(layer("Enemy"), layer("Enemy")));
  EXPECT_TRUE(p->collision_matrix().collides(layer("Enemy"), layer("Bound")));
}

}  // namespace
}  // namespace physics_test
