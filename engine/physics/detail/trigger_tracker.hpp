#pragma once
// Private to engine/physics: trigger begin, stay and end, computed after each
// step by our own pass, since Box2D makes no contact unless a body is dynamic
// and has no "stay".
//
// A pair exists while two colliders overlap (touching counts), at least one
// is a trigger, the matrix lets their layers meet, and at least one has a
// Rigidbody2D (of any type). Each pass delivers all ends, then begins, then
// stays (not on the step a pair begins), each sorted by (trigger id, other
// id). A collider that goes away (disabled, deactivated, destroyed) ends its
// pairs at once, while it can still be read. Each callback goes to the
// trigger's side first, then the other's; on a side, to every component of
// the collider's object and of its body's object if that is another one,
// disabled components included, as long as that object is active and not
// being destroyed.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/object.hpp"

namespace eng {

class Collider2D;
class GameObject;
struct PhysicsState;

class TriggerTracker {
 public:
  void pass(PhysicsState& s);
  // c has lost its fixture; body_go is the object of the body it hung on.
  void vanish(PhysicsState& s, Collider2D& c, GameObject* body_go);
  // Drops c's pairs without callbacks (c is being deleted unseen).
  void forget(ObjectId collider_id);
  size_t pair_count() const { return pairs_.size(); }
  void clear() { pairs_.clear(); }

 private:
  struct Pair {
    ObjectId lo, hi;    // collider ids, lo < hi
    Collider2D *a, *b;  // the colliders of lo and hi; a collider drops its pairs before it dies
    bool begun;         // its begin was delivered; only begun pairs get an end
  };
  enum class Event { Enter, Stay, Exit };
  struct Side {
    Collider2D* c;
    GameObject* body_go;
  };
  // One event ready to go: the trigger side and the other side.
  struct Ready {
    ObjectId lo, hi;
    Collider2D* trigger;
    Collider2D* other;
    ObjectId trigger_id, other_id;  // their ids, compared without reaching into the colliders
    bool operator<(const Ready& o) const {
      return trigger_id != o.trigger_id ? trigger_id < o.trigger_id : other_id < o.other_id;
    }
  };
  // The pairs as events in delivery order, into out.
  static void ready(const std::vector<Pair>& pairs, std::vector<Ready>& out,
                    std::vector<Ready>& spare, std::vector<std::pair<uint64_t, uint32_t>>& keys);
  static void deliver(Event e, Side trigger, Side other);
  static void send(Event e, const Side& self, Collider2D& other);
  Pair* find(ObjectId lo, ObjectId hi);
  // Still there, and not ended meanwhile by a collider going away?
  bool present(ObjectId lo, ObjectId hi, uint64_t since) {
    return since == removals_ || find(lo, hi);
  }
  std::vector<Pair> pairs_;  // by (lo, hi)
  uint64_t removals_ = 0;    // counts vanish() calls that dropped pairs
  // The pass's working lists, kept so a warm pass allocates nothing.
  std::vector<Pair> now_, next_, ends_, begins_, stays_;
  std::vector<Collider2D*> found_;
  std::vector<Ready> ready_, spare_ready_;
  std::vector<std::pair<uint64_t, uint32_t>> keys_;
};

}  // namespace eng
