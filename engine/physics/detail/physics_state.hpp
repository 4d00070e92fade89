#pragma once
// Private to engine/physics: the Box2D side of PhysicsWorld. Only the
// physics .cpp files include this (and through it Box2D).
#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/collision_matrix.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/detail/trigger_tracker.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/shape2d.hpp"
#include "engine/scene/game_object.hpp"

namespace eng {

inline b2Vec2 to_b2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 from_b2(const b2Vec2& v) { return {v.x, v.y}; }

// A Box2D body and what hangs on it: a Rigidbody2D's body, or the static body
// of an object whose colliders have no Rigidbody2D above them.
struct PhysicsBody {
  b2Body* body = nullptr;
  Rigidbody2D* rb = nullptr;           // null for a per-object static body
  GameObject* go = nullptr;            // the object whose transform places the body
  ObjectId id = 0;                     // the Rigidbody2D's id, else the object's: the order key
  std::vector<Collider2D*> colliders;  // attached, by id
  b2Vec2 last_pos{0, 0};               // the pose its transform shows; a step that
  float last_angle = 0;                //   leaves it unchanged writes nothing back
  int depth = 0;                       // ancestors of go: parents write back first
  bool touched = false;                // the running sync moves or refreshes it
  bool reshaped = false;               // the running sync changed a fixture on it
  int indexed = 0;                     // its colliders in PhysicsState::trigger_tree
  b2Vec2 target_pos{0, 0};
  float target_angle = 0;
};

// One object the physics watches: the bodies its transform places and the
// colliders on it. Its transform reports here when it is written.
struct PhysicsWatch final : TransformListener {
  PhysicsState* owner = nullptr;
  GameObject* go = nullptr;
  PhysicsBody* body = nullptr;   // its Rigidbody2D's body
  PhysicsBody* fixed = nullptr;  // its own static body (colliders with no Rigidbody2D above)
  std::vector<Collider2D*> colliders;
  bool queued = false;  // in PhysicsState::queue
  // The last world rotation the sync read and the body angle it gave, so an
  // object that only moves costs no angle conversion.
  Quat seen_rotation;
  float seen_angle = 0;
  bool seen = false;
  float angle_of(const Quat& q);
  void transform_changed(Transform& t) override;
};

struct PhysicsState {
  World* world = nullptr;
  std::unique_ptr<b2World> b2;
  CollisionMatrix matrix;
  // Every body, by (depth, id) unless order_dirty.
  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  bool order_dirty = false;
  std::unordered_map<ObjectId, PhysicsBody*> static_bodies;  // by object id; look-up only
  std::unordered_map<ObjectId, std::unique_ptr<PhysicsWatch>>
      watches;                         // by object id; look-up only
  std::vector<PhysicsWatch*> queue;    // watches whose transform was written since the last sync
  // The sync's working lists, kept between syncs so a step allocates nothing once warm.
  std::vector<PhysicsWatch*> sync_batch;
  std::vector<PhysicsBody*> sync_touched;
  std::vector<Collider2D*> sync_shapes;
  std::vector<Collider2D*> colliders;  // every collider with a fixture, by id
  std::array<int, Layers::kMax> layer_counts{};  // colliders with a fixture per layer
  // Trigger fixtures stay out of Box2D's broad phase (they never pair there,
  // and a crowd's carried model triggers would be re-inserted in its tree
  // every few steps); this tree of ours finds them for the trigger pass and
  // the queries. Proxies carry the fixture's category, like Box2D's.
  b2DynamicTree trigger_tree;
  // Each entry's shape bounds as of its last move, by proxy id: candidates
  // whose shape misses a query are dropped without reading the collider.
  std::vector<b2AABB> trigger_bounds;
  std::array<std::vector<Collider2D*>, Layers::kMax> triggers_on;  // the tree's colliders, by layer, by id
  TriggerTracker triggers;
  // Changes asked for while Box2D was inside Step (it refuses them then).
  std::vector<std::function<void()>> deferred;

  void when_unlocked(std::function<void()> fn) {
    if (b2->IsLocked())
      deferred.push_back(std::move(fn));
    else
      fn();
  }

  // Watches.
  PhysicsWatch& watch(GameObject& go);
  void release_watch(ObjectId object_id);  // drops it once nothing hangs on it
  void enqueue_if_changed(PhysicsWatch& w);

  // Bodies.
  PhysicsBody* ensure_body(Rigidbody2D& rb);  // null for a second Rigidbody2D on one object
  PhysicsBody* static_body(GameObject& go);
  void destroy_body(PhysicsBody* b);  // it must carry no collider
  void apply_mass(PhysicsBody& b);
  void insert_body(std::unique_ptr<PhysicsBody> b);
  void sort_bodies();
  static PhysicsBody* record(b2Body* b) {
    return reinterpret_cast<PhysicsBody*>(b->GetUserData().pointer);
  }

  // Colliders.
  PhysicsBody* home_for(Collider2D& c);  // nearest live Rigidbody2D up the parents, else static
  void attach(Collider2D& c);
  GameObject* detach(Collider2D& c);  // the object of the body it hung on
  void rehome_subtree(GameObject& root);
  // Recomputes c's shape in its body's frame; true when it changed.
  bool reshape(Collider2D& c, const b2Transform& body_pose);
  b2Filter filter_for(const Collider2D& c) const;
  // The trigger tree: c enters or leaves it; a body's entries follow it
  // after its transform changed by displacement.
  void index_add(Collider2D& c);
  void index_remove(Collider2D& c);
  void index_move(PhysicsBody& b, b2Vec2 displacement);
  void refilter(Collider2D& c);  // after a layer or trigger change
  // Layers that have at least one collider: a trigger whose layer meets none
  // of them cannot pair and skips its broadphase query.
  uint32_t present_layers() const {
    uint32_t m = 0;
    for (int i = 0; i < Layers::kMax; ++i)
      if (layer_counts[i] > 0) m |= 1u << i;
    return m;
  }
  static Shape2D world_shape(const Collider2D& c);

  // Sync and write-back.
  void sync();
  void write_back();

  // Colliders whose Box2D proxy touches the box (Box2D's enlarged bounds);
  // with a mask of layers, only (at least) those on them: the broad phase
  // skips whole groups of colliders on other layers.
  template <class F>
  void candidates(const Aabb2D& box, F&& f, uint32_t layers = ~0u) const;
};

// Box2D's candidates come by their enlarged bounds; one whose shape's own
// bounds (kept by the fixture) miss the box by more than this is dropped
// before its collider is read. The margin dwarfs the exact tests' rounding.
constexpr float kCandidateMargin = 0.01f;

template <class F>
void PhysicsState::candidates(const Aabb2D& box, F&& f, uint32_t layers) const {
  struct Callback final : b2QueryCallback {
    F& fn;
    b2AABB near;
    Callback(F& g, const Aabb2D& b) : fn(g) {
      near.lowerBound = {b.lo.x - kCandidateMargin, b.lo.y - kCandidateMargin};
      near.upperBound = {b.hi.x + kCandidateMargin, b.hi.y + kCandidateMargin};
    }
    bool ReportFixture(b2Fixture* fx) override {
      if (b2TestOverlap(fx->GetAABB(0), near))
        fn(*reinterpret_cast<Collider2D*>(fx->GetUserData().pointer));
      return true;
    }
  } cb(f, box);
  struct IndexCallback {
    const PhysicsState& s;
    F& fn;
    const b2AABB& near;
    bool QueryCallback(int32 proxy) {
      if (!b2TestOverlap(s.trigger_bounds[proxy], near)) return true;
      auto* c = static_cast<Collider2D*>(s.trigger_tree.GetUserData(proxy));
      // Box2D keeps no proxies for a disabled body's fixtures.
      if (c->home_->body->IsEnabled()) fn(*c);
      return true;
    }
  } icb{*this, f, cb.near};
  b2AABB ab;
  ab.lowerBound = to_b2(box.lo);
  ab.upperBound = to_b2(box.hi);
  // A fixture's category is its layer's bit, and categories have 16 bits:
  // a mask that names a layer beyond them asks for everything.
  if (layers >> 16) {
    b2->QueryAABB(&cb, ab);
    trigger_tree.Query(&icb, ab);
  } else {
    b2->QueryAABB(&cb, ab, static_cast<uint16_t>(layers));
    trigger_tree.Query(&icb, ab, static_cast<uint16_t>(layers));
  }
}

}  // namespace eng
