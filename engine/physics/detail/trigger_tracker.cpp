/*
 * Finds the collider pairs that overlap now, compares them with those kept from the last pass and
 * sends enter, stay and exit callbacks. A pass builds the current list, merges it with pairs_ in
 * id order, stores the result and only then calls handlers. Handlers can cause removals, which
 * arrive through vanish or forget; these erase from pairs_ and raise removals_ when something
 * went, so delivery can tell cheaply between the two sides of a pair whether it may be gone. Both
 * the merge and the binary search in find need pairs_ sorted by (lo, hi).
 */
#include "engine/physics/detail/trigger_tracker.hpp"

#include <algorithm>
#include <string>

#include "engine/core/guard.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/detail/physics_state.hpp"
#include "engine/scene/world.hpp"

namespace eng {
namespace {

using Key = std::pair<ObjectId, ObjectId>;

GameObject* body_object(const Collider2D& c, const PhysicsBody* home) {
  return home ? home->go : &c.game_object();
}

// Sorts v by two ids; while both fit in 32 bits (always, short of billions of
// objects) it sorts packed 64-bit keys and moves each element once.
template <class T, class Ids>
void sort_by_ids(std::vector<T>& v, std::vector<T>& spare,
                 std::vector<std::pair<uint64_t, uint32_t>>& keys, Ids ids) {
  if (v.size() < 2) return;
  keys.clear();
  for (size_t i = 0; i < v.size(); ++i) {
    auto [a, b] = ids(v[i]);
    // A larger id would spill into the other half of the packed key, so the whole list is sorted
    // by comparing id pairs instead.
    if ((a | b) >> 32) {
      std::sort(v.begin(), v.end(), [&](const T& x, const T& y) { return ids(x) < ids(y); });
      return;
    }
    // Ids 3 and 7 pack to 3 * 2^32 + 7, so numeric order is order by first id, then second; the
    // index tells which element to fetch afterwards.
    keys.push_back({a << 32 | b, static_cast<uint32_t>(i)});
  }
  bool sorted = true;
  for (size_t i = 1; i < keys.size() && sorted; ++i) sorted = keys[i - 1].first < keys[i].first;
  if (sorted) return;
  std::sort(keys.begin(), keys.end());
  spare.clear();
  for (const auto& k : keys) spare.push_back(v[k.second]);
  v.swap(spare);
}

const char* hook_name(int e) {
  return e == 0 ? ".on_trigger_enter" : e == 1 ? ".on_trigger_stay" : ".on_trigger_exit";
}

}  // namespace

// Trigger side first (the lower id when both or neither are triggers), in delivery order.
void TriggerTracker::ready(const std::vector<Pair>& pairs, std::vector<Ready>& out,
                           std::vector<Ready>& spare, std::vector<std::pair<uint64_t, uint32_t>>& keys) {
  out.clear();
  for (const Pair& p : pairs) {
    // Sides swap only when the higher id alone is a trigger: pair (4, 9) with 9 the trigger gives
    // trigger_id 9 and other_id 4.
    bool lo_first = p.a->is_trigger() || !p.b->is_trigger();
    Collider2D* t = lo_first ? p.a : p.b;
    Collider2D* o = lo_first ? p.b : p.a;
    out.push_back({p.lo, p.hi, t, o, lo_first ? p.lo : p.hi, lo_first ? p.hi : p.lo});
  }
  sort_by_ids(out, spare, keys, [](const Ready& r) { return Key{r.trigger_id, r.other_id}; });
}

// The returned pointer holds only until pairs_ next changes, and any callback may change it.
TriggerTracker::Pair* TriggerTracker::find(ObjectId lo, ObjectId hi) {
  auto it =
      std::lower_bound(pairs_.begin(), pairs_.end(), Key{lo, hi}, [](const Pair& p, const Key& k) {
        return Key{p.lo, p.hi} < k;
      });
  return it != pairs_.end() && it->lo == lo && it->hi == hi ? &*it : nullptr;
}

void TriggerTracker::send(Event e, const Side& self, Collider2D& other) {
  GameObject* own = &self.c->game_object();
  // The second slot stays null when the body sits on the collider's own object, so its components
  // hear the event once.
  GameObject* receivers[2] = {own, self.body_go != own ? self.body_go : nullptr};
  for (GameObject* go : receivers) {
    if (!go || go->destroying() || !go->active_in_hierarchy()) continue;
    // By index: a handler may add components (they wait for the next event).
    const auto& list = go->components();
    const size_t n = list.size();
    // The live size is checked too, in case the list shrinks during a callback.
    for (size_t i = 0; i < n && i < list.size(); ++i) {
      Component* c = list[i].get();
      // An exception is reported and the loop goes on, so the remaining components still get the
      // event.
      try {
        if (e == Event::Enter)
          c->on_trigger_enter(other);
        else if (e == Event::Stay)
          c->on_trigger_stay(other);
        else
          c->on_trigger_exit(other);
      } catch (...) {
        report_exception(std::string(c->type_name()) + hook_name(static_cast<int>(e)),
                         std::current_exception());
      }
    }
  }
}

void TriggerTracker::deliver(Event e, Side trigger, Side other) {
  send(e, trigger, *other.c);
  send(e, other, *trigger.c);
}

void TriggerTracker::pass(PhysicsState& s) {
  // The pairs that overlap now, as (lo, hi) with their colliders.
  std::vector<Pair>& now = now_;
  std::vector<Collider2D*>& found = found_;
  now.clear();
  const uint32_t layers_here = s.present_layers();
  for (int layer = 0; layer < Layers::kMax; ++layer) {
    const uint32_t row = s.matrix.row(layer);
    if ((row & layers_here) == 0) continue;  // nothing here its triggers could meet
    for (Collider2D* t : s.triggers_on[layer]) {
      Shape2D ts = PhysicsState::world_shape(*t);
      found.clear();
      s.candidates(bounds(ts), [&](Collider2D& o) { found.push_back(&o); }, row);
      for (Collider2D* o : found) {
        if (o == t || o->home_ == t->home_) continue;       // one body's colliders never meet
        // With triggers 4 and 9 overlapping, 4's query records the pair and 9's skips it, so it is
        // listed once.
        if (o->is_trigger_ && o->id() < t->id()) continue;  // o's own query reports it
        if (!t->home_->rb && !o->home_->rb) continue;       // two static colliders never meet
        // The mask given to candidates only narrows the search and may let other layers through,
        // so the matrix is asked again.
        if (!s.matrix.collides(layer, o->layer_)) continue;  // its fixture's layer
        if (!overlap(ts, PhysicsState::world_shape(*o))) continue;
        if (t->id() < o->id())
          now.push_back({t->id(), o->id(), t, o, false});
        else
          now.push_back({o->id(), t->id(), o, t, false});
      }
    }
  }
  auto key_less = [](const Pair& x, const Pair& y) { return Key{x.lo, x.hi} < Key{y.lo, y.hi}; };
  // next_ lends its storage as scratch for the sort and is cleared before the merge fills it.
  sort_by_ids(now, next_, keys_, [](const Pair& p) { return Key{p.lo, p.hi}; });

  // Compare with the last pass.
  std::vector<Pair>&ends = ends_, &begins = begins_, &stays = stays_, &next = next_;
  ends.clear();
  begins.clear();
  stays.clear();
  next.clear();
  size_t i = 0, j = 0;
  // A key only in pairs_ has ended, one only in now is new, and one in both goes on. Old keys (1,
  // 2), (3, 4), both begun, against new keys (3, 4), (5, 6) give one end, one stay and one begin,
  // in that order.
  while (i < pairs_.size() || j < now.size()) {
    if (j >= now.size() || (i < pairs_.size() && key_less(pairs_[i], now[j]))) {
      if (pairs_[i].begun) ends.push_back(pairs_[i]);
      ++i;
    } else if (i >= pairs_.size() || key_less(now[j], pairs_[i])) {
      next.push_back(now[j]);
      begins.push_back(now[j++]);
    } else {
      // The old record is kept because it carries begun; a pair still without its begin is queued
      // for one again.
      next.push_back(pairs_[i]);
      (pairs_[i].begun ? stays : begins).push_back(pairs_[i]);
      ++i, ++j;
    }
  }
  // Stored before any callback, so a handler that removes a collider edits the new list.
  pairs_.swap(next);

  // Deliver. Handlers may disable, deactivate or switch anything; a pair that
  // went away meanwhile (its end already delivered, or its begin never) is skipped.
  auto side = [](Collider2D* c) { return Side{c, body_object(*c, c->home_)}; };
  std::vector<Ready>& events = ready_;
  ready(ends, events, spare_ready_, keys_);
  // These pairs have already left pairs_, so a vanish during the calls cannot send their exit a
  // second time.
  for (const Ready& r : events) deliver(Event::Exit, side(r.trigger), side(r.other));
  ready(begins, events, spare_ready_, keys_);
  for (const Ready& r : events) {
    // Looked up afresh, since an earlier handler may have erased the pair or shifted the vector.
    Pair* p = find(r.lo, r.hi);
    if (!p || p->begun) continue;
    // Set before the callback: if the handler removes one of the colliders, vanish then sees a
    // begun pair and sends its exit.
    p->begun = true;
    uint64_t mark = removals_;
    send(Event::Enter, side(r.trigger), *r.other);
    // If the first side's handlers ended the pair, the other side gets no enter.
    if (present(r.lo, r.hi, mark)) send(Event::Enter, side(r.other), *r.trigger);
  }
  ready(stays, events, spare_ready_, keys_);
  for (const Ready& r : events) {
    uint64_t mark = removals_;
    if (!present(r.lo, r.hi, mark)) continue;
    send(Event::Stay, side(r.trigger), *r.other);
    if (present(r.lo, r.hi, mark)) send(Event::Stay, side(r.other), *r.trigger);
  }
}

// Erases first and calls handlers afterwards, so they find the pairs already gone. The lists are
// local because a handler running inside pass can lead here while pass is still walking its own.
void TriggerTracker::vanish(PhysicsState&, Collider2D& c, GameObject* body_go) {
  ObjectId id = c.id();
  std::vector<Pair> gone;
  bool dropped = false;
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                              [&](const Pair& p) {
                                if (p.lo != id && p.hi != id) return false;
                                if (p.begun) gone.push_back(p);
                                dropped = true;
                                return true;
                              }),
               pairs_.end());
  if (dropped) ++removals_;
  auto side = [&](Collider2D* x) {
    // c no longer hangs on its body, so the caller supplies that object; null falls back to c's
    // own.
    return x == &c ? Side{x, body_go ? body_go : &c.game_object()}
                   : Side{x, body_object(*x, x->home_)};
  };
  std::vector<Ready> events, spare;
  std::vector<std::pair<uint64_t, uint32_t>> keys;
  ready(gone, events, spare, keys);
  for (const Ready& r : events) deliver(Event::Exit, side(r.trigger), side(r.other));
}

void TriggerTracker::forget(ObjectId id) {
  auto before = pairs_.size();
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                              [id](const Pair& p) { return p.lo == id || p.hi == id; }),
               pairs_.end());
  // The count rises even without callbacks, so a delivery under way searches for its pair again
  // before calling the second side.
  if (pairs_.size() != before) ++removals_;
}

}  // namespace eng
