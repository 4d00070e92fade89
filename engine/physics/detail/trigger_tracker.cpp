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

Key key_of(const Collider2D& a, const Collider2D& b) {
  return a.id() < b.id() ? Key{a.id(), b.id()} : Key{b.id(), a.id()};
}

Collider2D* collider(World& w, ObjectId id) { return dynamic_cast<Collider2D*>(w.lookup(id)); }

GameObject* body_object(const Collider2D& c, const PhysicsBody* home) {
  return home ? home->go : &c.game_object();
}

// One event ready to go: the trigger side and the other side.
struct Ready {
  Key key;
  Collider2D* trigger;
  Collider2D* other;
  bool operator<(const Ready& o) const {
    return trigger->id() != o.trigger->id() ? trigger->id() < o.trigger->id()
                                            : other->id() < o.other->id();
  }
};

// Resolves pairs to colliders, trigger side first, in delivery order.
std::vector<Ready> ready(World& w, const std::vector<Key>& keys) {
  std::vector<Ready> out;
  out.reserve(keys.size());
  for (const Key& k : keys) {
    Collider2D* lo = collider(w, k.first);
    Collider2D* hi = collider(w, k.second);
    if (!lo || !hi) continue;
    bool lo_first = lo->is_trigger() || !hi->is_trigger();
    out.push_back({k, lo_first ? lo : hi, lo_first ? hi : lo});
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TriggerTracker::Pair* TriggerTracker::find(ObjectId lo, ObjectId hi) {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), Key{lo, hi}, [](const Pair& p, const Key& k) {
    return Key{p.lo, p.hi} < k;
  });
  return it != pairs_.end() && it->lo == lo && it->hi == hi ? &*it : nullptr;
}

void TriggerTracker::send(Event e, const Side& self, Collider2D& other) {
  GameObject* own = &self.c->game_object();
  GameObject* receivers[2] = {own, self.body_go != own ? self.body_go : nullptr};
  for (GameObject* go : receivers) {
    if (!go || go->destroying() || !go->active_in_hierarchy()) continue;
    // A snapshot: handlers may add components.
    std::vector<Component*> list;
    list.reserve(go->components().size());
    for (auto& c : go->components()) list.push_back(c.get());
    for (Component* c : list) {
      try {
        if (e == Event::Enter) c->on_trigger_enter(other);
        else if (e == Event::Stay) c->on_trigger_stay(other);
        else c->on_trigger_exit(other);
      } catch (...) {
        const char* hook = e == Event::Enter ? ".on_trigger_enter"
                           : e == Event::Stay ? ".on_trigger_stay"
                                              : ".on_trigger_exit";
        report_exception(std::string(c->type_name()) + hook, std::current_exception());
      }
    }
  }
}

void TriggerTracker::deliver(Event e, Side trigger, Side other) {
  send(e, trigger, *other.c);
  send(e, other, *trigger.c);
}

void TriggerTracker::pass(PhysicsState& s) {
  // The pairs that overlap now.
  std::vector<Key> now;
  std::vector<Collider2D*> found;
  for (Collider2D* t : s.colliders) {
    if (!t->is_trigger_) continue;
    Shape2D ts = PhysicsState::world_shape(*t);
    int layer = t->game_object().layer();
    found.clear();
    s.candidates(bounds(ts), [&](Collider2D& o) { found.push_back(&o); });
    for (Collider2D* o : found) {
      if (o == t || o->home_ == t->home_) continue;  // one body's colliders never meet
      if (o->is_trigger_ && o->id() < t->id()) continue;  // o's own query reports it
      if (!t->home_->rb && !o->home_->rb) continue;   // two static colliders never meet
      if (!s.matrix.collides(layer, o->game_object().layer())) continue;
      if (!overlap(ts, PhysicsState::world_shape(*o))) continue;
      now.push_back(key_of(*t, *o));
    }
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());

  // Compare with the last pass.
  std::vector<Key> ends, begins, stays;
  std::vector<Pair> next;
  next.reserve(now.size());
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < now.size()) {
    Key old = i < pairs_.size() ? Key{pairs_[i].lo, pairs_[i].hi} : Key{~0ull, ~0ull};
    if (j >= now.size() || (i < pairs_.size() && old < now[j])) {
      if (pairs_[i].begun) ends.push_back(old);
      ++i;
    } else if (i >= pairs_.size() || now[j] < old) {
      next.push_back({now[j].first, now[j].second, false});
      begins.push_back(now[j++]);
    } else {
      bool begun = pairs_[i].begun;
      next.push_back({old.first, old.second, begun});
      (begun ? stays : begins).push_back(old);
      ++i, ++j;
    }
  }
  pairs_ = std::move(next);

  // Deliver. Handlers may disable, deactivate or switch anything; a pair that
  // went away meanwhile (its end already delivered, or its begin never) is skipped.
  World& w = *s.world;
  auto side = [](Collider2D* c) { return Side{c, body_object(*c, c->home_)}; };
  for (const Ready& r : ready(w, ends)) deliver(Event::Exit, side(r.trigger), side(r.other));
  for (const Ready& r : ready(w, begins)) {
    Pair* p = find(r.key.first, r.key.second);
    if (!p || p->begun) continue;
    p->begun = true;
    send(Event::Enter, side(r.trigger), *r.other);
    if (find(r.key.first, r.key.second)) send(Event::Enter, side(r.other), *r.trigger);
  }
  for (const Ready& r : ready(w, stays)) {
    if (!find(r.key.first, r.key.second)) continue;
    send(Event::Stay, side(r.trigger), *r.other);
    if (find(r.key.first, r.key.second)) send(Event::Stay, side(r.other), *r.trigger);
  }
}

void TriggerTracker::vanish(PhysicsState& s, Collider2D& c, GameObject* body_go) {
  ObjectId id = c.id();
  std::vector<Key> gone;
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                              [&](const Pair& p) {
                                if (p.lo != id && p.hi != id) return false;
                                if (p.begun) gone.push_back({p.lo, p.hi});
                                return true;
                              }),
               pairs_.end());
  if (gone.empty()) return;
  auto side = [&](Collider2D* x) {
    return x == &c ? Side{x, body_go ? body_go : &c.game_object()} : Side{x, body_object(*x, x->home_)};
  };
  for (const Ready& r : ready(*s.world, gone)) deliver(Event::Exit, side(r.trigger), side(r.other));
}

void TriggerTracker::forget(ObjectId id) {
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                              [id](const Pair& p) { return p.lo == id || p.hi == id; }),
               pairs_.end());
}

}  // namespace eng
