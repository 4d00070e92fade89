// Rigidbody2D against the Box2D facts the game's tuning relies on.
#include <gtest/gtest.h>

#include "engine/scene/serialize.hpp"
#include "engine/scene/world.hpp"
#include "tests/engine/physics/physics_test.hpp"

namespace physics_test {
namespace {

class BodyTest : public PhysicsTest {};

// Box2D would give a 0.3-radius circle of density 1 a mass of 0.28 after a
// type switch, and 0 while kinematic; the game multiplies forces by its own
// mass in both cases.
TEST_F(BodyTest, MassIsOursThroughTypeSwitches) {
  struct Case {
    const char* name;
    std::vector<BodyType> path;  // starting type, then each switch
  } cases[] = {
      {"kinematic to dynamic", {BodyType::Kinematic, BodyType::Dynamic}},
      {"static to dynamic", {BodyType::Static, BodyType::Dynamic}},
      {"there and back", {BodyType::Dynamic, BodyType::Kinematic, BodyType::Dynamic}},
      {"never switched", {BodyType::Dynamic}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = object(c.name, {0, 0});
    auto* rb = body(go, c.path[0], 2);
    circle(go, 0.3f);
    for (BodyType t : c.path) {
      rb->set_body_type(t);
      EXPECT_EQ(rb->mass(), 2.0f);  // kinematic and static included
    }
    rb->add_force({100, 0});
    steps(1);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);  // 100 / 2 * 0.02
    world().destroy(go);
    steps(1);
  }
}

TEST_F(BodyTest, ForceActsOverTheNextStepOnly) {
  GameObject* go = object("mover", {0, 0});
  auto* rb = body(go, BodyType::Dynamic, 2);
  circle(go, 0.3f);
  rb->set_velocity({3, 0});
  rb->add_force({100, 0});
  rb->set_velocity({0, 0});  // does not cancel the force added before
  steps(1);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-6f);
  steps(1);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-6f);  // cleared after its step
}

TEST_F(BodyTest, TypeSwitchDropsAPendingForceAndKinematicIgnoresForce) {
  struct Case {
    const char* name;
    BodyType start, middle;
    float expected;  // velocity after the step
  } cases[] = {
      {"switch away and back drops it", BodyType::Dynamic, BodyType::Kinematic, 0},
      {"same type keeps it", BodyType::Dynamic, BodyType::Dynamic, 1},
      {"kinematic never takes it", BodyType::Kinematic, BodyType::Kinematic, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = object(c.name, {0, 0});
    auto* rb = body(go, c.start, 2);
    circle(go, 0.3f);
    rb->add_force({100, 0});
    rb->set_body_type(c.middle);
    rb->set_body_type(BodyType::Dynamic);
    steps(1);
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-6f);
    world().destroy(go);
  }
}

TEST_F(BodyTest, DragGravityAndTheSpeedClamp) {
  GameObject* a = object("drag", {0, 0});
  auto* drag = body(a, BodyType::Dynamic);
  circle(a, 0.25f);
  drag->set_linear_drag(2);
  drag->set_velocity({10, 0});

  GameObject* b = object("falls", {10, 0});
  auto* falls = body(b, BodyType::Dynamic, 1, 1.5f);
  circle(b, 0.25f);

  GameObject* c = object("fast", {20, 0});
  auto* fast = body(c, BodyType::Dynamic);
  circle(c, 0.25f);
  fast->add_force({150, 0}, eng::ForceMode::Impulse);
  EXPECT_FLOAT_EQ(fast->velocity().x, 150);  // an impulse acts at once

  steps(1);
  EXPECT_NEAR(drag->velocity().x, 9.615f, 1e-3f);     // 10 / (1 + 0.02 * 2)
  EXPECT_NEAR(falls->velocity().y, -0.2943f, 1e-5f);  // 9.81 * 1.5 * 0.02
  // Box2D moves a body at most 2 units per step and lowers its velocity to
  // match: 100 units/s at 50 steps. Launch forces must stay below that.
  EXPECT_NEAR(fast->velocity().x, 100, 1e-3f);
  EXPECT_NEAR(c->transform().position().x, 22, 1e-4f);
}

TEST_F(BodyTest, InactiveBodyKeepsAVelocitySetMeanwhile) {
  GameObject* go = object("later", {0, 0});
  go->set_active(false);
  auto* rb = go->add_component<eng::Rigidbody2D>();
  rb->set_gravity_scale(0);
  rb->set_velocity({2, 0});
  go->set_active(true);
  steps(1);
  EXPECT_NEAR(go->transform().position().x, 0.04f, 1e-6f);
}

TEST_F(BodyTest, SceneFilesNameTheFields) {
  auto prefab = eng::PrefabLibrary::from_json_text("model", R"({"object": {
      "name": "Modle", "layer": "E_modle",
      "components": [
        {"type": "Rigidbody2D", "body_type": "Kinematic", "mass": 2, "gravity_scale": 0,
         "linear_drag": 2, "freeze_rotation": true},
        {"type": "BoxCollider2D", "size": [0.7, 1.8], "offset": [0, 0.9], "is_trigger": true},
        {"type": "CircleCollider2D", "radius": 0.25}]}})");
  GameObject* go = world().instantiate(prefab);
  auto* rb = go->get_component<eng::Rigidbody2D>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->body_type(), BodyType::Kinematic);
  EXPECT_EQ(rb->mass(), 2);
  EXPECT_EQ(rb->linear_drag(), 2);
  EXPECT_TRUE(rb->freeze_rotation());
  auto* boxc = go->get_component<eng::BoxCollider2D>();
  EXPECT_TRUE(boxc->is_trigger());
  EXPECT_EQ(boxc->attached_rigidbody(), rb);
  EXPECT_EQ(physics->overlap_circle_all({0, 1.7f}, 0.01f).size(), 1u);  // the box's top

  EXPECT_THROW(world().instantiate(eng::PrefabLibrary::from_json_text("bad", R"({"object": {
      "name": "x", "components": [{"type": "Rigidbody2D", "body_type": "Floating"}]}})")),
               eng::DataError);
}

}  // namespace
}  // namespace physics_test
