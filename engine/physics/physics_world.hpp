#pragma once
// The 2D physics of a world: one Box2D world stepped at the fixed step
// (gravity (0, -9.81), 8 velocity and 3 position iterations, no sleeping),
// the body-transform sync, our own trigger pass and the overlap queries.
//
// A physics step (fixed_step):
//   1. sync: transforms written since the last sync move their bodies
//      (velocity kept) and refresh their colliders' shapes;
//   2. b2World::Step;
//   3. write-back: bodies whose pose changed in the step set their world x
//      and y (z kept), parents before children;
//   4. sync again, so bodies the hierarchy carries (a kinematic model under
//      its moving root) are where their transforms are;
//   5. trigger pass: ends, then begins, then stays.
// Queries sync first too, so they see colliders where the transforms put
// them, however many steps fell in the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/collision_matrix.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "engine/scene/world.hpp"

namespace eng {

class Collider2D;
class Rigidbody2D;
struct PhysicsState;

class PhysicsWorld final : public Subsystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  // Adds the physics to a world and loads physics.json from the content
  // folder (files::data_path()) when there is one; throws DataError on a bad file.
  static PhysicsWorld& install(World& world);
  static PhysicsWorld* find(const World& world);
  // The world's physics, installed on first use.
  static PhysicsWorld& of(World& world);
  static PhysicsWorld& current() { return of(World::current()); }

  const char* name() const override { return "Physics"; }
  void fixed_step() override;
  void on_layer_changed(GameObject& go) override;
  void on_parent_changed(GameObject& go) override;

  const CollisionMatrix& collision_matrix() const;
  // Refilters every fixture.
  void set_collision_matrix(const CollisionMatrix& m);

  // Every layer but "Ignore Raycast": the mask of a query that names none.
  static uint32_t default_mask();

  // Queries. Triggers are included; disabled colliders and colliders of
  // inactive objects are not; objects waiting for destruction are. Results
  // come by ascending collider id, and "first" is the lowest id. Angles are
  // in degrees.
  std::vector<Collider2D*> overlap_circle_all(Vec2 center, float radius,
                                              uint32_t mask = default_mask());
  Collider2D* overlap_circle(Vec2 center, float radius, uint32_t mask = default_mask());
  std::vector<Collider2D*> overlap_box_all(Vec2 center, Vec2 size, float angle = 0,
                                           uint32_t mask = default_mask());
  Collider2D* overlap_box(Vec2 center, Vec2 size, float angle = 0, uint32_t mask = default_mask());
  // The nearest shape a circle meets moving from origin along direction by
  // distance; a shape it already overlaps is hit at distance 0, at the
  // shape's point nearest to the centre (the centre itself when inside).
  // Ties go to the lowest id.
  RaycastHit2D circle_cast(Vec2 origin, float radius, Vec2 direction, float distance,
                           uint32_t mask = default_mask());
  // The nearest shape along a ray; a ray starting inside a shape hits it at distance 0.
  RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask = default_mask());

  // Pushes transforms written since the last sync into the bodies.
  void sync_transforms();
  // Trigger pairs touching now (for tests and tools).
  size_t trigger_pair_count() const;

  // Engine side: the components report their lifecycle here.
  void body_awake(Rigidbody2D& rb);
  void body_enabled_changed(Rigidbody2D& rb, bool on);
  void body_destroyed(Rigidbody2D& rb);
  void body_type_changed(Rigidbody2D& rb);
  void body_mass_changed(Rigidbody2D& rb);
  void collider_enabled(Collider2D& c);
  void collider_disabled(Collider2D& c);        // its trigger pairs end now
  void collider_gone_quietly(Collider2D& c);    // a destructor's clean-up: no callbacks
  void collider_filter_changed(Collider2D& c);  // trigger flag
  void collider_shape_changed(Collider2D& c);   // offset, size, radius
  PhysicsState& state() { return *s_; }

 private:
  std::unique_ptr<PhysicsState> s_;
};

}  // namespace eng
