/*
 * Mirrors game objects into one Box2D world and carries the results back to their transforms. A
 * collider becomes a fixture on a home body: the nearest usable Rigidbody2D at or above its
 * object, else a static body made for that object. Transform writes queue a watch, and sync drains
 * that queue into body poses and fixture shapes; write_back goes the other way after the step.
 * Triggers stay out of Box2D's broadphase and live in a separate tree, whose boxes must follow
 * each body move. Component events go through when_unlocked where they alter the Box2D world, and
 * fixed_step runs the deferred calls between the step and the write-back.
 */
#include "engine/physics/physics_world.hpp"
#include "engine/io/content_stream.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.hpp"
#include "engine/io/files.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/detail/physics_state.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/layers.hpp"
#include "engine/time/time.hpp"

namespace eng {
namespace {

constexpr float kGravity = -9.81f;  // the value the game's launch forces were tuned for
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kFriction = 0.4f;    // the editor engine's default; Box2D's own is 0.2
constexpr float kMinExtent = 1e-3f;  // Box2D asserts on a polygon without area
constexpr float kMaxCast = 1e5f;     // stands in for an endless ray
// How far beyond Box2D's own margin a trigger may move before our trigger
// tree re-inserts it: fewer re-insertions against a few more candidates.
constexpr float kTriggerRoom = 0.3f;

b2BodyType b2_type(BodyType t) {
  switch (t) {
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

template <class T>
bool by_id(const T* a, const T* b) {
  return a->id() < b->id();
}

// The list must already be sorted by id. Duplicates are not caught, so callers make sure x is not
// in it yet: ids 3 and 7 with 5 added give 3, 5, 7.
template <class T>
void insert_by_id(std::vector<T*>& v, T* x) {
  v.insert(std::lower_bound(v.begin(), v.end(), x, by_id<T>), x);
}

// A linear search, for lists such as the sync queue that are in order of arrival and not of id.
template <class T>
void erase_one(std::vector<T*>& v, T* x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) v.erase(it);
}

// Checks identity after the binary search, so an object that is not in the list leaves it
// untouched.
template <class T>
void erase_by_id(std::vector<T*>& v, T* x) {
  auto it = std::lower_bound(v.begin(), v.end(), x, by_id<T>);
  if (it != v.end() && *it == x) v.erase(it);
}

// Body angle from a transform: the world rotation about the view axis.
float angle_of(const Transform& t) { return t.rotation().euler_angles().z * kDeg2Rad; }

// Counts ancestors: a root object gives 0, its grandchild 2.
int depth_of(const GameObject& go) {
  int d = 0;
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) ++d;
  return d;
}

// Shallow bodies come first, so write_back places a parent before its children. The id breaks ties
// and makes the order repeatable.
bool order_less(const std::unique_ptr<PhysicsBody>& a, const std::unique_ptr<PhysicsBody>& b) {
  return a->depth != b->depth ? a->depth < b->depth : a->id < b->id;
}

// The inverse of the body's pose: the centre is shifted and turned, the axis, being a direction,
// only turned. With a body at (10, 0) turned by 90 degrees, a world centre of (10, 2) becomes (2,
// 0). Sizes are copied, since a body pose has no scale.
Shape2D to_local(const Shape2D& w, const b2Transform& xf) {
  Shape2D l = w;
  l.center = from_b2(b2MulT(xf, to_b2(w.center)));
  l.axis_x = from_b2(b2MulT(xf.q, to_b2(w.axis_x)));
  return l;
}

// Exact comparison on purpose of skipping work only when nothing differs: the smallest change in a
// float counts as a new shape.
bool same_shape(const Shape2D& a, const Shape2D& b) {
  return a.kind == b.kind && a.center.x == b.center.x && a.center.y == b.center.y &&
         a.radius == b.radius && a.half.x == b.half.x && a.half.y == b.half.y &&
         a.axis_x.x == b.axis_x.x && a.axis_x.y == b.axis_x.y;
}

// Overwrites the shape in place. The cast trusts local.kind, so s must have been created for that
// same kind. Extents of 0 are raised to kMinExtent.
void write_shape(b2Shape* s, const Shape2D& local) {
  if (local.kind == Shape2D::Kind::Circle) {
    auto* c = static_cast<b2CircleShape*>(s);
    c->m_p = to_b2(local.center);
    c->m_radius = std::max(local.radius, kMinExtent);
  } else {
    static_cast<b2PolygonShape*>(s)->SetAsBox(std::max(local.half.x, kMinExtent),
                                              std::max(local.half.y, kMinExtent),
                                              to_b2(local.center), local.angle());
  }
}

// Layer 5 with mask 0x20 shifts down to 1 and passes. The layer must be within 0 to 31 for the
// shift to be defined.
bool in_mask(const Collider2D& c, uint32_t mask) { return (mask >> c.game_object().layer()) & 1u; }

}  // namespace

// ---------------------------------------------------------------- watches

float PhysicsWatch::angle_of(const Quat& q) {
  // Bit for bit: -0 and 0 may convert differently.
  if (!seen || std::memcmp(&q, &seen_rotation, sizeof q) != 0) {
    // A transform that only moved has the same rotation bits, so it skips the Euler conversion.
    seen_rotation = q;
    seen_angle = q.euler_angles().z * kDeg2Rad;
    seen = true;
  }
  return seen_angle;
}

// The flag keeps a watch in the queue at most once, however often its transform is written before
// the next sync.
void PhysicsWatch::transform_changed(Transform&) {
  if (queued) return;
  queued = true;
  owner->queue.push_back(this);
}

// Creates the object's watch on first use and takes the transform's listener slot. The watch is
// allocated on its own, so the raw pointers held by the listener and the queue stay good while the
// map grows.
PhysicsWatch& PhysicsState::watch(GameObject& go) {
  auto& slot = watches[go.id()];
  if (!slot) {
    slot = std::make_unique<PhysicsWatch>();
    slot->owner = this;
    slot->go = &go;
    go.transform().listener = slot.get();
  }
  return *slot;
}

// Lets go of a watch once no body and no collider needs it. Callers clear their own entry first,
// or the check below keeps it alive. The queue holds raw pointers, so a queued watch must leave it
// before being freed.
void PhysicsState::release_watch(ObjectId object_id) {
  auto it = watches.find(object_id);
  if (it == watches.end()) return;
  PhysicsWatch& w = *it->second;
  if (w.body || w.fixed || !w.colliders.empty()) return;
  if (w.queued) erase_one(queue, &w);
  w.go->transform().listener = nullptr;
  watches.erase(it);
}

void PhysicsState::enqueue_if_changed(PhysicsWatch& w) {
  // The listener only hears false-to-true edges; a transform written before
  // it was watched is still flagged and must be synced once.
  if (w.go->transform().has_changed) w.transform_changed(w.go->transform());
}

// ---------------------------------------------------------------- bodies

void PhysicsState::insert_body(std::unique_ptr<PhysicsBody> b) {
  // The binary search works even while order_dirty is set: it compares stored depths, and
  // sort_bodies sorts right after rewriting those.
  auto at = std::upper_bound(bodies.begin(), bodies.end(), b, order_less);
  bodies.insert(at, std::move(b));
}

void PhysicsState::sort_bodies() {
  // Moving one object changes the depth of everything below it, so all depths are counted afresh.
  for (auto& b : bodies) b->depth = depth_of(*b->go);
  std::sort(bodies.begin(), bodies.end(), order_less);
  order_dirty = false;
}

// Returns the body's record, creating it if needed. Null means another Rigidbody2D already holds
// this object; home_for then goes on searching.
PhysicsBody* PhysicsState::ensure_body(Rigidbody2D& rb) {
  if (rb.body_) return record(rb.body_);
  GameObject& go = rb.game_object();
  PhysicsWatch& w = watch(go);
  if (w.body) {
    Log::error("\"" + go.name() + "\" has two Rigidbody2D; only the first one moves it");
    return nullptr;
  }
  const Transform& t = go.transform();
  b2BodyDef d;
  d.type = b2_type(rb.body_type_);
  d.position = to_b2(t.position().xy());
  d.angle = angle_of(t);
  d.fixedRotation = rb.freeze_rotation_;
  d.gravityScale = rb.gravity_scale_;
  d.linearDamping = rb.linear_drag_;
  d.angularDamping = rb.angular_drag_;
  d.allowSleep = false;
  d.enabled = rb.enabled();
  // A static body gets no starting velocity; the other types take over what was set before the
  // body existed.
  if (rb.body_type_ != BodyType::Static) d.linearVelocity = to_b2(rb.pending_velocity_);
  auto rec = std::make_unique<PhysicsBody>();
  rec->rb = &rb;
  rec->go = &go;
  rec->id = rb.id();
  rec->depth = depth_of(go);
  // The record's address stays the same when its unique_ptr moves into bodies, so the Box2D body
  // can keep it.
  d.userData.pointer = reinterpret_cast<uintptr_t>(rec.get());
  rec->body = b2->CreateBody(&d);
  // Starting from the pose just given, write_back sees the body as at rest until something moves
  // it.
  rec->last_pos = d.position;
  rec->last_angle = d.angle;
  rb.body_ = rec->body;
  PhysicsBody* raw = rec.get();
  insert_body(std::move(rec));
  // No fixture exists yet; attach repeats this for each collider, and the inertia then follows the
  // shapes.
  apply_mass(*raw);
  w.body = raw;
  enqueue_if_changed(w);
  return raw;
}

// One static body per object, shared by the colliders on it that find no Rigidbody2D. It is
// created on demand, and detach destroys it with its last collider.
PhysicsBody* PhysicsState::static_body(GameObject& go) {
  auto it = static_bodies.find(go.id());
  if (it != static_bodies.end()) return it->second;
  const Transform& t = go.transform();
  b2BodyDef d;
  d.type = b2_staticBody;
  d.position = to_b2(t.position().xy());
  d.angle = angle_of(t);
  auto rec = std::make_unique<PhysicsBody>();
  rec->go = &go;
  rec->id = go.id();
  rec->depth = depth_of(go);
  d.userData.pointer = reinterpret_cast<uintptr_t>(rec.get());
  rec->body = b2->CreateBody(&d);
  rec->last_pos = d.position;
  rec->last_angle = d.angle;
  PhysicsBody* raw = rec.get();
  insert_body(std::move(rec));
  static_bodies[go.id()] = raw;
  PhysicsWatch& w = watch(go);
  w.fixed = raw;
  enqueue_if_changed(w);
  return raw;
}

// Colliders must be detached beforehand, because Box2D frees a body's fixtures along with it and
// they would keep dangling pointers. The watch entries are cleared before release_watch, which
// refuses to drop a watch still in use. The record goes last: bodies owns it, and b is invalid
// afterwards.
void PhysicsState::destroy_body(PhysicsBody* b) {
  ObjectId object_id = b->go->id();
  if (auto it = watches.find(object_id); it != watches.end()) {
    if (it->second->body == b) it->second->body = nullptr;
    if (it->second->fixed == b) it->second->fixed = nullptr;
  }
  release_watch(object_id);
  if (b->rb)
    b->rb->body_ = nullptr;
  else
    static_bodies.erase(object_id);
  b2->DestroyBody(b->body);
  auto it = std::find_if(bodies.begin(), bodies.end(), [b](auto& p) { return p.get() == b; });
  if (it != bodies.end()) bodies.erase(it);
}

void PhysicsState::apply_mass(PhysicsBody& b) {
  if (!b.rb || b.body->GetType() != b2_dynamicBody) return;
  // Box2D's own figures give the inertia's shape; the mass is ours. The centre
  // stays at the body's origin: an off-origin centre makes Box2D round the
  // position of a resting body differently every step (and it would then
  // write back and drag its children along).
  b.body->ResetMassData();
  b2MassData box2d;
  b.body->GetMassData(&box2d);
  b2MassData md;
  md.mass = b.rb->mass_;
  md.center.SetZero();
  // Scales Box2D's inertia by the ratio of the masses. A centred 2 by 2 box at density 1 has mass
  // 4 and inertia 2.67; with mass_ 10 the factor is 2.5 and the inertia 6.67. A computed mass of 0
  // gives 0 instead of a division by zero.
  md.I = box2d.mass > 0 ? box2d.I * (b.rb->mass_ / box2d.mass) : 0.0f;
  b.body->SetMassData(&md);
}

// ---------------------------------------------------------------- colliders

b2Filter PhysicsState::filter_for(const Collider2D& c) const {
  int layer = c.game_object().layer();
  b2Filter f;
  f.categoryBits = static_cast<uint16_t>(1u << layer);
  // A trigger meets nothing in Box2D; our trigger pass handles it.
  f.maskBits = c.is_trigger_ ? 0 : matrix.row(layer);
  // Group 0 leaves the decision to the category and mask bits.
  f.groupIndex = 0;
  return f;
}

// The order matters: index_remove looks the collider up under its old layer_, so it runs before
// the layer changes, and index_add after. The proxy tells whether it was a trigger, is_trigger_
// whether it is one now. A solid collider that becomes a trigger has nothing to remove, leaves
// Box2D's broadphase and gains a proxy.
void PhysicsState::refilter(Collider2D& c) {
  if (c.index_proxy_ >= 0) index_remove(c);
  --layer_counts[c.layer_];
  c.layer_ = c.game_object().layer();
  ++layer_counts[c.layer_];
  c.fixture_->SetSensor(c.is_trigger_);
  b2Filter f = filter_for(c);
  c.fixture_->SetFilterData(f);
  c.fixture_->SetInBroadPhase(!c.is_trigger_);
  if (c.is_trigger_) index_add(c);
}

// Needs fixture_, home_ and layer_ to be set. The exact box goes into trigger_bounds, indexed by
// proxy id, while the tree keeps a wider one. Proxy 7 with five slots grows the table to eight.
void PhysicsState::index_add(Collider2D& c) {
  b2AABB ab;
  c.fixture_->GetShape()->ComputeAABB(&ab, c.home_->body->GetTransform(), 0);
  c.index_proxy_ = trigger_tree.CreateProxy(ab, &c, filter_for(c).categoryBits);
  if (trigger_bounds.size() <= static_cast<size_t>(c.index_proxy_))
    trigger_bounds.resize(c.index_proxy_ + 1);
  trigger_bounds[c.index_proxy_] = ab;
  ++c.home_->indexed;
  insert_by_id(triggers_on[c.layer_], &c);
}

// The caller checks that there is a proxy. home_ and layer_ must still be those the collider was
// indexed under.
void PhysicsState::index_remove(Collider2D& c) {
  trigger_tree.DestroyProxy(c.index_proxy_);
  c.index_proxy_ = -1;
  --c.home_->indexed;
  erase_by_id(triggers_on[c.layer_], &c);
}

// Call it after the body has its new pose, which is read here. The exact box is refreshed even
// when the tree is left alone.
void PhysicsState::index_move(PhysicsBody& b, b2Vec2 displacement) {
  const b2Transform& xf = b.body->GetTransform();
  for (Collider2D* c : b.colliders) {
    if (c->index_proxy_ < 0) continue;
    b2AABB ab;
    c->fixture_->GetShape()->ComputeAABB(&ab, xf, 0);
    trigger_bounds[c->index_proxy_] = ab;
    // Inside its bounds in the tree: nothing more to do (a carried model moves
    // a little every step). Else it goes back in with room to move.
    if (trigger_tree.GetFatAABB(c->index_proxy_).Contains(ab)) continue;
    // A box from 0 to 1 goes in as -0.3 to 1.3, before Box2D adds its own margin and stretches it
    // along the displacement.
    const b2Vec2 room{kTriggerRoom, kTriggerRoom};
    ab.lowerBound -= room;
    ab.upperBound += room;
    trigger_tree.MoveProxy(c->index_proxy_, ab, displacement);
  }
}

// Climbs from the collider's own object towards the root. A Rigidbody2D being destroyed is passed
// over, and one without a body yet gets it here, so a collider may attach before its body has
// reported awake.
PhysicsBody* PhysicsState::home_for(Collider2D& c) {
  for (Transform* t = &c.transform(); t; t = t->parent())
    for (auto& comp : t->game_object().components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && !rb->destroying())
        if (PhysicsBody* b = ensure_body(*rb)) return b;
  return static_body(c.game_object());
}

// Places the shape by the body's pose, not the transform, so the two agree only after a sync. An
// unattached collider has no body and reads its transform.
Shape2D PhysicsState::world_shape(const Collider2D& c) {
  if (!c.home_) return c.shape_from_transform();
  const b2Transform& xf = c.home_->body->GetTransform();
  Shape2D w = c.local_;
  w.center = from_b2(b2Mul(xf, to_b2(c.local_.center)));
  w.axis_x = from_b2(b2Mul(xf.q, to_b2(c.local_.axis_x)));
  return w;
}

// Returns true when the fixture's shape was rewritten. Box2D does not notice that by itself, so
// the caller must follow with SetTransform to refresh the proxies. The pose is a parameter because
// sync measures against where the body is going. A collider carried along rigidly keeps its local
// shape and returns false.
bool PhysicsState::reshape(Collider2D& c, const b2Transform& body_pose) {
  Shape2D local = to_local(c.shape_from_transform(), body_pose);
  if (same_shape(local, c.local_)) return false;
  c.local_ = local;
  write_shape(c.fixture_->GetShape(), local);
  return true;
}

void PhysicsState::attach(Collider2D& c) {
  if (c.fixture_) return;
  PhysicsBody* home = home_for(c);
  c.local_ = to_local(c.shape_from_transform(), home->body->GetTransform());
  // CreateFixture clones the shape, so one on the stack is enough.
  b2CircleShape circle;
  b2PolygonShape box;
  b2Shape* shape = &circle;
  if (c.local_.kind == Shape2D::Kind::Box) shape = &box;
  write_shape(shape, c.local_);
  b2FixtureDef fd;
  fd.shape = shape;
  fd.density = 1;  // only shapes the inertia: the mass is set explicitly
  fd.friction = kFriction;
  fd.restitution = 0;
  fd.isSensor = c.is_trigger_;
  fd.inBroadPhase = !c.is_trigger_;
  fd.filter = filter_for(c);
  // Remembers the layer it is counted under, so refilter and detach lower the right count even if
  // the object's layer has changed since.
  c.layer_ = c.game_object().layer();
  ++layer_counts[c.layer_];
  fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  c.fixture_ = home->body->CreateFixture(&fd);
  c.home_ = home;
  if (c.is_trigger_) index_add(c);
  insert_by_id(home->colliders, &c);
  apply_mass(*home);
  insert_by_id(colliders, &c);
  // The watch sits on the collider's own object, which may be a child of the body's: moving that
  // child alone must still reshape the fixture.
  PhysicsWatch& w = watch(c.game_object());
  insert_by_id(w.colliders, &c);
  enqueue_if_changed(w);
}

// Returns the object that carried the body, or null if the collider was not attached. The object
// is read up front because the body's record may be destroyed below.
GameObject* PhysicsState::detach(Collider2D& c) {
  if (!c.fixture_) return nullptr;
  PhysicsBody* home = c.home_;
  GameObject* body_go = home->go;
  if (c.index_proxy_ >= 0) index_remove(c);
  home->body->DestroyFixture(c.fixture_);
  --layer_counts[c.layer_];
  c.fixture_ = nullptr;
  c.home_ = nullptr;
  erase_by_id(home->colliders, &c);
  erase_by_id(colliders, &c);
  if (auto it = watches.find(c.game_object().id()); it != watches.end())
    erase_by_id(it->second->colliders, &c);
  // A static body exists only for its colliders and goes with the last one. A Rigidbody2D's body
  // stays, with its inertia worked out again.
  if (!home->rb && home->colliders.empty())
    destroy_body(home);
  else
    apply_mass(*home);
  // If destroy_body has already released this watch, the lookup finds nothing and the call does no
  // harm.
  release_watch(c.game_object().id());
  return body_go;
}

// Run after a reparent or a new body, when colliders below root may have another nearest body. Any
// body met on the way marks the order as dirty, since its depth may have changed.
void PhysicsState::rehome_subtree(GameObject& root) {
  if (root.destroying()) return;
  if (auto it = watches.find(root.id());
      it != watches.end() && (it->second->body || it->second->fixed))
    order_dirty = true;
  for (auto& comp : root.components()) {
    auto* c = dynamic_cast<Collider2D*>(comp.get());
    if (!c || !c->fixture_ || c->destroying()) continue;
    if (home_for(*c) == c->home_) continue;
    // Moving between bodies keeps its trigger pairs: the collider stays.
    detach(*c);
    attach(*c);
  }
  for (Transform* ch : root.transform().children()) rehome_subtree(ch->game_object());
}

// ---------------------------------------------------------------- sync

void PhysicsState::sync() {
  // Works in three passes: collect the target poses, refit the shapes against them, then move the
  // bodies. Moving bodies straight away would make a shape's result depend on whether its body
  // came earlier in the batch.
  if (queue.empty()) return;
  // Taken from the kept lists (a sync inside this one would start its own).
  std::vector<PhysicsWatch*> batch, spare;
  std::vector<PhysicsBody*> touched;
  std::vector<Collider2D*> shapes;
  batch.swap(queue);
  spare.swap(sync_batch);
  queue.swap(spare);  // the queue refills into last time's storage
  touched.swap(sync_touched);
  shapes.swap(sync_shapes);
  // Usually queued in order already (the write-back goes by id).
  auto watch_less = [](const PhysicsWatch* a, const PhysicsWatch* b) {
    return a->go->id() < b->go->id();
  };
  if (!std::is_sorted(batch.begin(), batch.end(), watch_less))
    std::sort(batch.begin(), batch.end(), watch_less);
  // Lists a body once; a later call only replaces its target.
  auto touch = [&](PhysicsBody* b, b2Vec2 pos, float angle) {
    b->target_pos = pos;
    b->target_angle = angle;
    if (!b->touched) {
      b->touched = true;
      touched.push_back(b);
    }
  };
  for (PhysicsWatch* w : batch) {
    w->queued = false;
    Transform& t = w->go->transform();
    if (!t.has_changed) continue;  // written back by the step: already in place
    // Without this the next write would be no false-to-true edge, and the listener would not hear
    // it.
    t.has_changed = false;
    b2Vec2 pos = to_b2(t.position().xy());
    float angle = w->angle_of(t.rotation());
    if (w->body) touch(w->body, pos, angle);
    if (w->fixed) touch(w->fixed, pos, angle);
    shapes.insert(shapes.end(), w->colliders.begin(), w->colliders.end());
  }
  // Shapes relative to where their bodies are going.
  for (Collider2D* c : shapes) {
    PhysicsBody* h = c->home_;
    b2Transform pose = h->body->GetTransform();
    if (h->touched) pose.Set(h->target_pos, h->target_angle);
    if (!reshape(*c, pose)) continue;
    // The body stays where it is but still has to pass through the last loop, where SetTransform
    // refreshes its proxies for the new shape.
    if (!h->touched) touch(h, h->body->GetPosition(), h->body->GetAngle());
    h->reshaped = true;
  }
  auto body_less = [](const PhysicsBody* a, const PhysicsBody* b) { return a->id < b->id; };
  if (!std::is_sorted(touched.begin(), touched.end(), body_less))
    std::sort(touched.begin(), touched.end(), body_less);
  for (PhysicsBody* b : touched) {
    bool moved =
        !(b->body->GetPosition() == b->target_pos) || b->body->GetAngle() != b->target_angle;
    // SetTransform keeps the velocity and moves the broadphase proxies.
    if (moved || b->reshaped) {
      // Read before SetTransform overwrites it; index_move needs the distance covered. A body that
      // was only reshaped gives zero.
      b2Vec2 from = b->body->GetPosition();
      b->body->SetTransform(b->target_pos, b->target_angle);
      if (b->indexed) index_move(*b, b->target_pos - from);
    }
    b->touched = b->reshaped = false;
    // Keeps write_back from taking this move for one made by the step.
    b->last_pos = b->target_pos;
    b->last_angle = b->target_angle;
  }
  // Emptied but with their capacity kept, the lists go back for the next sync to reuse.
  batch.clear();
  touched.clear();
  shapes.clear();
  sync_batch.swap(batch);
  sync_touched.swap(touched);
  sync_shapes.swap(shapes);
}

void PhysicsState::write_back() {
  // A stale order could place a child first and then have its parent's move drag it away from its
  // own body.
  if (order_dirty) sort_bodies();
  for (auto& rec : bodies) {
    PhysicsBody& b = *rec;
    if (!b.rb || !b.body->IsEnabled() || b.body->GetType() == b2_staticBody) continue;
    b2Vec2 p = b.body->GetPosition();
    float a = b.body->GetAngle();
    if (p == b.last_pos && a == b.last_angle) continue;  // at rest: the hierarchy places it
    Transform& t = b.go->transform();
    // Flagged beforehand, so its watch is not queued for a sync that would
    // only skip it; the children it carries are queued as usual.
    t.has_changed = true;
    t.set_position({p.x, p.y, t.position().z});
    // An unchanged angle leaves the rotation alone, sparing it an Euler round trip. Otherwise the
    // tilt about x and y is kept and only z comes from the body.
    if (a != b.last_angle) {
      Vec3 e = t.euler_angles();
      t.set_rotation(Quat::euler(e.x, e.y, a * kRad2Deg));
    }
    // Its own pose is the body's now; children it carried stay flagged.
    t.has_changed = false;
    // The step moves bodies without touching the trigger tree, so it is brought up to date here,
    // before last_pos is overwritten.
    if (b.indexed) index_move(b, p - b.last_pos);
    b.last_pos = p;
    b.last_angle = a;
  }
}

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld(World& world) : s_(std::make_unique<PhysicsState>()) {
  s_->world = &world;
  s_->b2 = std::make_unique<b2World>(b2Vec2(0, kGravity));
  s_->b2->SetAllowSleeping(false);
  // Keeps fast dynamic bodies from passing through static ones within a single step.
  s_->b2->SetContinuousPhysics(true);
}

// Components and transforms may outlive the physics and hold raw pointers into it, so these are
// nulled before the records and watches are freed.
PhysicsWorld::~PhysicsWorld() {
  // Normally empty by now (the world destroys its objects first); cut what is left.
  for (auto& b : s_->bodies)
    if (b->rb) b->rb->body_ = nullptr;
  for (Collider2D* c : s_->colliders) {
    c->fixture_ = nullptr;
    c->home_ = nullptr;
    c->index_proxy_ = -1;
  }
  for (auto& [id, w] : s_->watches) w->go->transform().listener = nullptr;
}

// A world that already has physics gets it back unchanged, without reloading the matrix. The file
// is read before the subsystem is added, so a throw leaves the world without physics rather than
// with a half-loaded one.
PhysicsWorld& PhysicsWorld::install(World& world) {
  if (PhysicsWorld* p = find(world)) return *p;
  auto p = std::make_unique<PhysicsWorld>(world);
  if (!files::data_path().empty()) {
    std::string path = files::join(files::data_path(), "physics.json");
    if (files::content_exists(path))
      p->s_->matrix = CollisionMatrix::load_file(path);
    else
      Log::warning(path + " is missing: every layer meets every layer");
  }
  PhysicsWorld& ref = *p;
  world.add_subsystem(std::move(p));
  return ref;
}

PhysicsWorld* PhysicsWorld::find(const World& world) { return world.subsystem<PhysicsWorld>(); }

PhysicsWorld& PhysicsWorld::of(World& world) {
  PhysicsWorld* p = find(world);
  return p ? *p : install(world);
}

void PhysicsWorld::fixed_step() {
  PhysicsState& s = *s_;
  s.sync();
  s.b2->Step(Time::fixed_delta_time(), kVelocityIterations, kPositionIterations);
  // Taken out of the state first, so a call that defers another one appends to a fresh list and
  // not to the one being walked. They run before write_back, which then sees the bodies as these
  // calls left them.
  auto deferred = std::move(s.deferred);
  s.deferred.clear();
  for (auto& fn : deferred) fn();
  s.write_back();
  s.sync();  // bodies the hierarchy carried along
  // Comes last, once the step and the bodies carried by the hierarchy have reached their final
  // poses.
  s.triggers.pass(s);
}

void PhysicsWorld::sync_transforms() { s_->sync(); }
size_t PhysicsWorld::trigger_pair_count() const { return s_->triggers.pair_count(); }
const CollisionMatrix& PhysicsWorld::collision_matrix() const { return s_->matrix; }

void PhysicsWorld::set_collision_matrix(const CollisionMatrix& m) {
  s_->matrix = m;
  s_->when_unlocked([s = s_.get()] {
    // Fixtures hold their own copy of the mask bits, so a new matrix has no effect on them until
    // each is refiltered.
    for (Collider2D* c : s->colliders) s->refilter(*c);
  });
}

void PhysicsWorld::on_layer_changed(GameObject& go) {
  for (auto& comp : go.components())
    if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->fixture_)
      collider_filter_changed(*c);
}

void PhysicsWorld::on_parent_changed(GameObject& go) {
  // Captures the id and not the object: if it is gone by the time this runs, the lookup fails and
  // nothing happens.
  s_->when_unlocked([s = s_.get(), id = go.id()] {
    if (auto* g = dynamic_cast<GameObject*>(s->world->lookup(id))) s->rehome_subtree(*g);
  });
}

// If the layer has index 2, the mask is every bit but 4. An unknown name gives a negative index
// and so a mask of all layers.
uint32_t PhysicsWorld::default_mask() {
  int ignore = Layers::name_to_layer("Ignore Raycast");
  return ignore >= 0 ? ~(1u << ignore) : ~0u;
}

// ---------------------------------------------------------------- queries

namespace {

// The candidates come from bounding boxes; the layer and exact shape tests then decide. Sorting
// gives the promised order by id.
std::vector<Collider2D*> overlap_all(PhysicsState& s, const Shape2D& q, uint32_t mask) {
  s.sync();
  std::vector<Collider2D*> out;
  s.candidates(
      bounds(q),
      [&](Collider2D& c) {
        if (in_mask(c, mask) && overlap(q, PhysicsState::world_shape(c))) out.push_back(&c);
      },
      mask);
  std::sort(out.begin(), out.end(), by_id<Collider2D>);
  return out;
}

// Compares ids before geometry, so a collider that could not win skips the costly overlap test.
Collider2D* overlap_first(PhysicsState& s, const Shape2D& q, uint32_t mask) {
  s.sync();
  Collider2D* best = nullptr;
  s.candidates(
      bounds(q),
      [&](Collider2D& c) {
        if ((!best || c.id() < best->id()) && in_mask(c, mask) &&
            overlap(q, PhysicsState::world_shape(c)))
          best = &c;
      },
      mask);
  return best;
}

RaycastHit2D cast(PhysicsState& s, Vec2 origin, float radius, Vec2 direction, float distance,
                  uint32_t mask) {
  s.sync();
  Vec2 dir = direction.normalized();
  // Written as a negated comparison so that a NaN distance also ends up as 0.
  if (dir.sq_length() == 0 || !(distance > 0)) distance = 0;  // no direction: overlaps only
  distance = std::min(distance, kMaxCast);
  Vec2 end = origin + dir * distance;
  // The box around the whole sweep: from (0, 0) along x for 5 with radius 0.5 it spans (-0.5,
  // -0.5) to (5.5, 0.5).
  Aabb2D area{{std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius},
              {std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius}};
  RaycastHit2D best;
  s.candidates(area, [&](Collider2D& c) {
    if (!in_mask(c, mask)) return;
    SweepHit h = sweep_circle(PhysicsState::world_shape(c), origin, dir, distance, radius);
    if (!h.hit) return;
    // Equal distances fall to the lower id, so the result does not depend on the order of the
    // candidates.
    if (best.collider && (h.distance > best.distance ||
                          (h.distance == best.distance && c.id() > best.collider->id())))
      return;
    best.collider = &c;
    best.point = h.point;
    best.normal = h.normal;
    best.distance = h.distance;
    // Relative to the clamped distance; an overlap-only cast has no length to divide by and
    // reports 0.
    best.fraction = distance > 0 ? h.distance / distance : 0;
  }, mask);
  return best;
}

}  // namespace

std::vector<Collider2D*> PhysicsWorld::overlap_circle_all(Vec2 center, float radius,
                                                          uint32_t mask) {
  return overlap_all(*s_, Shape2D::circle(center, radius), mask);
}

Collider2D* PhysicsWorld::overlap_circle(Vec2 center, float radius, uint32_t mask) {
  return overlap_first(*s_, Shape2D::circle(center, radius), mask);
}

std::vector<Collider2D*> PhysicsWorld::overlap_box_all(Vec2 center, Vec2 size, float angle,
                                                       uint32_t mask) {
  // Callers give the full size and degrees, the shape wants half extents and radians: size (2, 4)
  // becomes half (1, 2).
  return overlap_all(*s_, Shape2D::box(center, size * 0.5f, angle * kDeg2Rad), mask);
}

Collider2D* PhysicsWorld::overlap_box(Vec2 center, Vec2 size, float angle, uint32_t mask) {
  return overlap_first(*s_, Shape2D::box(center, size * 0.5f, angle * kDeg2Rad), mask);
}

RaycastHit2D PhysicsWorld::circle_cast(Vec2 origin, float radius, Vec2 direction, float distance,
                                       uint32_t mask) {
  return cast(*s_, origin, radius, direction, distance, mask);
}

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
  return cast(*s_, origin, 0, direction, distance, mask);
}

// ---------------------------------------------------------------- lifecycle

void PhysicsWorld::body_awake(Rigidbody2D& rb) {
  s_->when_unlocked([s = s_.get(), &rb] {
    // Colliders on this object or below may have attached earlier to a static body or one further
    // up, so they move over to the new one. A refused second Rigidbody2D changes nothing.
    if (s->ensure_body(rb)) s->rehome_subtree(rb.game_object());
  });
}

void PhysicsWorld::body_enabled_changed(Rigidbody2D& rb, bool on) {
  s_->when_unlocked([&rb, on] {
    // Without a body there is nothing to switch; ensure_body reads the enabled state when it
    // creates one.
    if (rb.body_) rb.body_->SetEnabled(on);
  });
}

void PhysicsWorld::body_destroyed(Rigidbody2D& rb) {
  PhysicsState& s = *s_;
  if (!rb.body_) return;
  PhysicsBody* b = PhysicsState::record(rb.body_);
  // Colliders that outlive their body move to the next one up, or to a static body.
  std::vector<Collider2D*> attached = b->colliders;
  for (Collider2D* c : attached) {
    s.detach(*c);
    // Relies on rb already counting as destroying: home_for would otherwise hand back the very
    // body that is about to go.
    if (!c->destroying() && !c->game_object().destroying()) s.attach(*c);
  }
  s.destroy_body(b);
}

void PhysicsWorld::body_type_changed(Rigidbody2D& rb) {
  s_->when_unlocked([s = s_.get(), &rb] {
    if (!rb.body_) return;
    b2BodyType t = b2_type(rb.body_type_);
    if (rb.body_->GetType() == t) return;  // the same type keeps a force already added
    rb.body_->SetType(t);
    // SetType makes Box2D recompute the mass from the fixtures, so the Rigidbody2D's own mass has
    // to be put back.
    s->apply_mass(*PhysicsState::record(rb.body_));
  });
}

void PhysicsWorld::body_mass_changed(Rigidbody2D& rb) {
  s_->when_unlocked([s = s_.get(), &rb] {
    if (rb.body_) s->apply_mass(*PhysicsState::record(rb.body_));
  });
}

void PhysicsWorld::collider_enabled(Collider2D& c) {
  s_->when_unlocked([s = s_.get(), &c] { s->attach(c); });
}

void PhysicsWorld::collider_disabled(Collider2D& c) {
  s_->when_unlocked([s = s_.get(), &c] {
    if (!c.fixture_) return;
    // Detaching clears the collider's home, so the body's object is handed on to the trigger pairs
    // that end here.
    GameObject* body_go = s->detach(c);
    s->triggers.vanish(*s, c, body_go);
  });
}

// Runs at once instead of through when_unlocked, since a deferred call would reach a collider
// already destroyed. Pairs are forgotten even when no fixture is left.
void PhysicsWorld::collider_gone_quietly(Collider2D& c) {
  if (c.fixture_) s_->detach(c);
  s_->triggers.forget(c.id());
}

void PhysicsWorld::collider_filter_changed(Collider2D& c) {
  s_->when_unlocked([s = s_.get(), &c] {
    if (c.fixture_) s->refilter(c);
  });
}

void PhysicsWorld::collider_shape_changed(Collider2D& c) {
  s_->when_unlocked([s = s_.get(), &c] {
    if (!c.fixture_) return;
    b2Body* body = c.home_->body;
    if (s->reshape(c, body->GetTransform())) {
      body->SetTransform(body->GetPosition(), body->GetAngle());  // moves the proxy
      // The body has not moved, so the displacement is zero, but the trigger's box may have
      // changed with its shape.
      if (c.index_proxy_ >= 0) s->index_move(*c.home_, b2Vec2_zero);
      s->apply_mass(*c.home_);
    }
  });
}

}  // namespace eng
