// Bodies and transforms: what moves whom, and when.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test.hpp"

namespace physics_test {
namespace {

class SyncTest : public PhysicsTest {};

// A fighter: a dynamic root and a kinematic model child with a trigger.
TEST_F(SyncTest, KinematicModelAtRestDoesNotLagItsMovingRoot) {
  GameObject* root = object("root", {0, 0}, "Enemy");
  auto* root_rb = body(root, BodyType::Dynamic);
  circle(root, 0.25f);
  GameObject* model = object("Modle", {0, 0.5f}, "E_modle", root);
  auto* model_rb = body(model, BodyType::Kinematic);
  auto* trigger = circle(model, 0.3f, true);
  root_rb->set_velocity({5, 0});
  for (int i = 1; i <= 5; ++i) {
    steps(1);
    float x = 0.1f * i;
    EXPECT_NEAR(root->transform().position().x, x, 1e-5f);
    EXPECT_NEAR(model->transform().position().x, x, 1e-5f);
    EXPECT_NEAR(model->transform().position().y, 0.5f, 1e-6f);
    // The body and its shape are where the hierarchy put the model, not a step behind.
    EXPECT_NEAR(model_rb->position().x, x, 1e-5f);
    EXPECT_NEAR(trigger->world_shape().center.x, x, 1e-5f);
  }
  EXPECT_EQ(model->transform().local_position(), Vec3(0, 0.5f, 0));
}

TEST_F(SyncTest, WriteBackSetsXYKeepsZAndSkipsBodiesAtRest) {
  GameObject* moving = object("moving", {0, 0});
  moving->transform().set_position({0, 0, 3});
  auto* rb = body(moving, BodyType::Dynamic);
  circle(moving, 0.25f);
  rb->set_velocity({0, 5});
  GameObject* resting = object("resting", {5, 0});
  body(resting, BodyType::Dynamic);
  circle(resting, 0.25f);
  steps(1);
  EXPECT_NEAR(moving->transform().position().y, 0.1f, 1e-6f);
  EXPECT_EQ(moving->transform().position().z, 3);
  EXPECT_FALSE(resting->transform().has_changed);  // nothing was written back
}

TEST_F(SyncTest, TeleportMovesTheBodyAndKeepsItsVelocity) {
  GameObject* go = object("player", {0, 0});
  auto* rb = body(go, BodyType::Dynamic);
  circle(go, 0.25f);
  rb->set_velocity({1, 0});
  steps(1);
  go->transform().set_position({50.7f, -1.57f, 0});
  steps(1);
  EXPECT_NEAR(go->transform().position().x, 50.72f, 1e-4f);
  EXPECT_NEAR(go->transform().position().y, -1.57f, 1e-5f);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-6f);
}

// In a knockdown the model is dynamic and flies on its own; its parent's
// write-back must not carry it along.
TEST_F(SyncTest, DynamicChildInFlightIsNotCarriedByItsParent) {
  GameObject* root = object("root", {0, 0});
  auto* root_rb = body(root, BodyType::Dynamic);
  circle(root, 0.25f);
  GameObject* model = object("Modle", {0, 0.5f}, "Default", root);
  auto* model_rb = body(model, BodyType::Dynamic);
  circle(model, 0.25f);
  root_rb->set_velocity({5, 0});
  model_rb->set_velocity({0, 3});
  steps(1);
  EXPECT_NEAR(root->transform().position().x, 0.1f, 1e-6f);
  EXPECT_NEAR(model->transform().position().x, 0, 1e-6f);
  EXPECT_NEAR(model->transform().position().y, 0.56f, 1e-6f);
}

TEST_F(SyncTest, QueriesSeeTransformsWrittenSinceTheLastStep) {
  GameObject* go = object("crate", {0, 0});
  body(go, BodyType::Kinematic);
  box(go, {1, 1});
  steps(1);
  go->transform().set_position({4, 0, 0});
  EXPECT_TRUE(physics->overlap_circle({4, 0}, 0.1f));
  EXPECT_FALSE(physics->overlap_circle({0, 0}, 0.1f));
}

// Shapes follow the whole transform: a mirrored parent mirrors a child's
// offset, a turned object turns its box, scale scales the size.
TEST_F(SyncTest, ShapesFollowMirrorTurnAndScale) {
  struct Case {
    const char* name;
    Vec3 parent_scale;
    float child_turn;
    Vec2 probe_hit, probe_miss;
  } cases[] = {
      {"plain", {1, 1, 1}, 0, {11, 0.15f}, {9, 0}},
      {"mirrored", {-1, 1, 1}, 0, {9, 0.15f}, {11, 0}},
      {"turned", {1, 1, 1}, 90, {11, 0.9f}, {11.9f, 0}},  // the 2 x 0.4 box stands up
      {"scaled", {2, 2, 1}, 0, {12, 0.35f}, {10, 0.5f}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = object("parent", {10, 0});
    parent->transform().set_local_scale(c.parent_scale);
    body(parent, BodyType::Kinematic);
    GameObject* child = object("child", {0, 0}, "Default", parent);
    child->transform().set_local_position({1, 0, 0});
    child->transform().set_local_euler_angles({0, 0, c.child_turn});
    box(child, {2, 0.4f});
    EXPECT_TRUE(physics->overlap_circle(c.probe_hit, 0.01f));
    EXPECT_FALSE(physics->overlap_circle(c.probe_miss, 0.01f));
    world().destroy(parent);
    steps(1);
  }
}

// A collider finds the nearest Rigidbody2D up its parents, also when the
// body comes later or goes first.
TEST_F(SyncTest, CollidersMoveToTheRightBody) {
  GameObject* root = object("root", {0, 0});
  GameObject* child = object("child", {0, 0}, "Default", root);
  auto* col = circle(child, 0.25f);
  EXPECT_EQ(col->attached_rigidbody(), nullptr);  // a static body of its own for now
  auto* rb = body(root, BodyType::Dynamic);
  EXPECT_EQ(col->attached_rigidbody(), rb);
  rb->set_velocity({5, 0});
  steps(1);
  EXPECT_NEAR(col->world_shape().center.x, 0.1f, 1e-6f);  // carried by the body
  world().destroy(rb);
  steps(1);
  EXPECT_EQ(col->attached_rigidbody(), nullptr);
  EXPECT_TRUE(physics->overlap_circle({0.1f, 0}, 0.01f));
  child->transform().set_parent(nullptr);
  GameObject* other = object("other", {3, 0});
  auto* other_rb = body(other, BodyType::Kinematic);
  child->transform().set_parent(&other->transform());
  EXPECT_EQ(col->attached_rigidbody(), other_rb);
}

TEST_F(SyncTest, SceneLoadsKeepOnlyPersistentBodies) {
  world().register_scene("Street", [this](eng::World&) {
    GameObject* keep = object("keeper", {0, 0}, "Enemy");
    body(keep, BodyType::Dynamic)->set_velocity({1, 0});
    circle(keep, 0.25f);
    world().dont_destroy_on_load(keep);
    GameObject* root = object("fighter", {5, 0}, "Enemy");
    body(root, BodyType::Dynamic);
    circle(object("Modle", {5, 0}, "E_modle", root), 0.3f, true);
    circle(object("wall", {5, 0}, "Bound"), 1);
  });
  world().register_scene("Empty", [](eng::World&) {});
  world().load_scene_now("Street");
  steps(1);
  world().load_scene_now("Empty");
  std::vector<std::string> left;
  for (auto* c : physics->overlap_circle_all({2.5f, 0}, 4, ~0u)) left.push_back(c->name());
  EXPECT_EQ(left, std::vector<std::string>{"keeper"});
  steps(1);
  EXPECT_NEAR(world().find("keeper")->transform().position().x, 0.04f, 1e-6f);
}

}  // namespace
}  // namespace physics_test
