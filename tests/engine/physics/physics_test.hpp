/*
 * Builds physics scenes for tests in code and steps them. SetUp settles the time step, lets
 * WorldTest make the world and then keeps a pointer to its physics, so the helpers and queries can
 * be used once SetUp has run. A test makes an object, passes it to body, circle or box to add
 * components, and moves time on with steps. TriggerLog is a component for such objects, and its
 * callbacks append to one list that the test reads afterwards.
 */
#pragma once
// A world with physics where one frame is exactly one physics step, and
// helpers to build bodies and colliders in code.
#include <string>
#include <vector>

#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "tests/support/test_world.hpp"

namespace physics_test {

using eng::BodyType;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

class PhysicsTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    // A fixture that wants another step sets fixed_dt before this runs; 0 counts as not set. 0.02
    // gives 50 steps a second.
    if (config.fixed_dt == 0) config.fixed_dt = 0.02;  // one step per frame
    WorldTest::SetUp();
    physics = &eng::PhysicsWorld::of(world());
  }
  void steps(int n) { frames(n); }

  GameObject* object(const std::string& name, Vec2 pos, const char* layer = "Default",
                     GameObject* parent = nullptr) {
    GameObject* go = world().create(name, parent ? &parent->transform() : nullptr);
    go->transform().set_position({pos.x, pos.y, 0});
    go->set_layer(eng::Layers::name_to_layer(layer));
    return go;
  }
  // A body with no gravity unless asked.
  eng::Rigidbody2D* body(GameObject* go, BodyType type, float mass = 1, float gravity = 0) {
    auto* rb = go->add_component<eng::Rigidbody2D>();
    rb->set_body_type(type);
    rb->set_mass(mass);
    rb->set_gravity_scale(gravity);
    return rb;
  }
  eng::CircleCollider2D* circle(GameObject* go, float r, bool trigger = false, Vec2 offset = {}) {
    auto* c = go->add_component<eng::CircleCollider2D>();
    c->set_radius(r);
    c->set_offset(offset);
    c->set_is_trigger(trigger);
    return c;
  }
  eng::BoxCollider2D* box(GameObject* go, Vec2 size, bool trigger = false, Vec2 offset = {}) {
    auto* c = go->add_component<eng::BoxCollider2D>();
    c->set_size(size);
    c->set_offset(offset);
    c->set_is_trigger(trigger);
    return c;
  }
  static uint32_t mask(std::initializer_list<std::string_view> names) {
    return eng::Layers::mask(names);
  }

  eng::PhysicsWorld* physics = nullptr;
};

// Writes every trigger callback it gets as "enter self<other" into one shared log.
class TriggerLog : public eng::Component {
  ENG_COMPONENT(TriggerLog)
 public:
  static std::vector<std::string>& lines() {
    // A function-local static lives as long as the process, so lines from an earlier test are
    // still there until someone clears them.
    static std::vector<std::string> l;
    return l;
  }
  void on_trigger_enter(eng::Collider2D& o) override { add("enter", o); }
  void on_trigger_stay(eng::Collider2D& o) override { add("stay", o); }
  void on_trigger_exit(eng::Collider2D& o) override { add("exit", o); }

 private:
  void add(const char* what, eng::Collider2D& o) {
    lines().push_back(std::string(what) + " " + name() + "<" + o.name());
  }
};

}  // namespace physics_test
