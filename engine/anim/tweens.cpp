/*
 * Runs tweens out of a slot pool. make() takes a slot from free_ or grows slots_, update() steps
 * what active_ lists in creation order, finish() marks a slot dead, and compact() later returns
 * dead slots to free_. Handles hold a slot index plus a generation, and finish() bumps the
 * generation, so old handles stop matching. Callbacks may make, kill or complete tweens during a
 * walk, so walking_ holds compaction back until the outermost walk ends. Getters, setters and
 * completion callbacks run through guarded().
 */
#include "engine/anim/tweens.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/guard.hpp"
#include "engine/core/random.hpp"

namespace eng {

// ------------------------------------------------------------------ handle

TweenHandle& TweenHandle::set_ease(Ease e) {
  // A stale or default handle finds no slot, so the call does nothing and chaining still works.
  if (auto* s = owner_ ? owner_->find(slot_, generation_) : nullptr) s->ease = e;
  return *this;
}

TweenHandle& TweenHandle::on_complete(std::function<void()> fn) {
  if (auto* s = owner_ ? owner_->find(slot_, generation_) : nullptr) s->done = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::set_unscaled(bool real_time) {
  if (auto* s = owner_ ? owner_->find(slot_, generation_) : nullptr) s->unscaled = real_time;
  return *this;
}

bool TweenHandle::active() const { return owner_ && owner_->find(slot_, generation_); }

// Ends the tween where it stands: the setter is not called again and the completion callback is
// dropped.
void TweenHandle::kill() {
  if (auto* s = owner_ ? owner_->find(slot_, generation_) : nullptr) {
    owner_->finish(*s, false);
    owner_->compact();
  }
}

void TweenHandle::complete(bool run_callback) {
  Tweens::Slot* s = owner_ ? owner_->find(slot_, generation_) : nullptr;
  if (!s) return;
  // Raised so that nothing called below can compact and recycle this slot while s is still in use.
  ++owner_->walking_;
  // A tween that has never been updated must read its start value first, since a shake builds its
  // way-points there.
  if (s->started || owner_->start(*s)) {
    owner_->apply(*s, 1);
    owner_->finish(*s, run_callback);
  }
  --owner_->walking_;
  owner_->compact();
}

// ------------------------------------------------------------------ pool

Tweens::Tweens() = default;
Tweens::~Tweens() = default;

// The generation check keeps an old handle from reaching a newer tween that reuses the same slot.
Tweens::Slot* Tweens::find(uint32_t slot, uint32_t generation) {
  if (slot >= slots_.size()) return nullptr;
  Slot& s = slots_[slot];
  return s.live && s.generation == generation ? &s : nullptr;
}

TweenHandle Tweens::make(const Object* key, float duration, Getter get, Setter set) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  uint32_t gen = s.generation;
  std::vector<Vec2> keep = std::move(s.waypoints);  // reuse its capacity
  // Resets every field to its default, so the generation has to be carried over or handles to the
  // slot's earlier tweens could match again.
  s = Slot{};
  s.generation = gen;
  s.waypoints = std::move(keep);
  s.waypoints.clear();
  s.live = true;
  s.seq = next_seq_++;
  if (key) {
    s.key = key->id();
    s.key_line = key->lifeline();
  }
  s.duration = duration < 0 ? 0 : duration;
  s.get = std::move(get);
  s.set = std::move(set);
  active_.push_back(index);
  return TweenHandle(this, index, gen);
}

TweenHandle Tweens::add(const Object* key, int channels, Getter get, Setter set, TweenValue end,
                        float duration) {
  TweenHandle h = make(key, duration, std::move(get), std::move(set));
  Slot& s = slots_[h.slot_];
  s.channels = std::clamp(channels, 1, 4);
  s.to = end;
  return h;
}

TweenHandle Tweens::add_shake(const Object* key, std::function<Vec3()> get, std::function<void(Vec3)> set,
                              const ShakeSettings& settings) {
  TweenHandle h = make(
      key, settings.duration,
      [g = std::move(get)] {
        Vec3 v = g();
        return TweenValue{v.x, v.y, v.z, 0};
      },
      [st = std::move(set)](const TweenValue& v) { st({v[0], v[1], v[2]}); });
  // make() has already put the slot in active_, but nothing steps it before these fields are set.
  Slot& s = slots_[h.slot_];
  s.shake = true;
  s.channels = 3;
  s.ease = Ease::Linear;
  s.shake_settings = settings;
  return h;
}

// ------------------------------------------------------------------ running

bool Tweens::start(Slot& s) {
  // Set before the getter runs, so a tween is started at most once. Returns false when the getter
  // failed and the tween was ended.
  s.started = true;
  bool ok = guarded("tween.start", [&] { s.from = s.get(); });
  if (!ok) {
    finish(s, false);
    return false;
  }
  if (!s.shake) return true;
  s.to = s.from;  // a shake ends where it started
  const ShakeSettings& st = s.shake_settings;
  // With the defaults, 10 per second over 0.3 s gives 3 way-points: offsets at distances 0.3 and
  // 0.2, then the return to zero. The minimum of 2 leaves at least one real offset in a very short
  // shake.
  int n = std::max(2, static_cast<int>(std::floor(static_cast<float>(st.vibrato) * st.duration)));
  Random& rng = Random::cosmetic();
  float angle = rng.range(0.0f, 360.0f);
  for (int i = 0; i < n - 1; ++i) {
    // Turns back on the last direction, give or take the randomness: from 0 degrees with 90, the
    // next lies between 90 and 270.
    if (i > 0) angle = angle + 180.0f + rng.range(-st.randomness, st.randomness);
    float dist = st.fade_out ? st.strength * (1.0f - static_cast<float>(i) / static_cast<float>(n)) : st.strength;
    s.waypoints.push_back(rotate_right(angle) * dist);
  }
  s.waypoints.push_back({0, 0});
  return true;
}

void Tweens::apply(Slot& s, float progress) {
  TweenValue v = s.from;
  if (s.shake) {
    // Equal time per way-point, straight lines between them, from the start.
    float e = ease(s.ease, progress);
    size_t n = s.waypoints.size();
    float pos = e * static_cast<float>(n);
    // With 3 way-points and linear ease, progress 0.5 gives pos 1.5: segment 1, halfway from the
    // first way-point to the second. At progress 1 pos is 3, so the clamp keeps the last segment
    // and f is forced to 1.
    size_t seg = std::min(static_cast<size_t>(pos), n - 1);
    float f = progress >= 1 ? 1.0f : pos - static_cast<float>(seg);
    Vec2 a = seg == 0 ? Vec2{} : s.waypoints[seg - 1];
    Vec2 off = a + (s.waypoints[seg] - a) * f;
    v[0] += off.x;
    v[1] += off.y;
    if (s.shake_settings.snapping) {
      v[0] = std::round(v[0]);
      v[1] = std::round(v[1]);
    }
  } else {
    float e = ease(s.ease, progress);
    for (int c = 0; c < s.channels; ++c) v[c] = s.from[c] + (s.to[c] - s.from[c]) * e;
  }
  if (progress >= 1 && !s.shake) v = s.to;  // exact end value
  if (!guarded("tween.set", [&] { s.set(v); })) finish(s, false);
}

// Leaves the slot in active_ for compact() to collect, so callers can go on using their reference.
void Tweens::finish(Slot& s, bool run_callback) {
  s.live = false;
  ++s.generation;
  // Moved out first, so finishing the slot again cannot run the callback twice.
  std::function<void()> cb = std::move(s.done);
  s.done = nullptr;
  if (run_callback && cb) guarded("tween.on_complete", cb);  // may start more tweens
}

void Tweens::step(Slot& s, float dt) {
  if (s.key && !s.key_line->target) {  // the key was destroyed: die quietly
    finish(s, false);
    return;
  }
  bool first = !s.started;
  // The first step goes ahead even at dt 0: it reads the start value and writes once, and a
  // zero-length tween completes right there.
  if (first && !start(s)) return;
  if (!first && dt <= 0) return;  // paused: leave the property alone
  s.elapsed += dt;
  float p = s.duration > 0 ? std::min(1.0f, s.elapsed / s.duration) : 1.0f;
  apply(s, p);
  // The setter may have failed or killed this tween, in which case it must not complete as well.
  if (s.live && p >= 1) finish(s, true);
}

void Tweens::update(float scaled_dt, float unscaled_dt) {
  ++walking_;
  size_t n = active_.size();  // tweens made by callbacks wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    // Indexed rather than iterated, because a callback that adds a tween can reallocate active_.
    // References into the deque survive that growth.
    Slot& s = slots_[active_[i]];
    if (s.live) step(s, s.unscaled ? unscaled_dt : scaled_dt);
  }
  --walking_;
  compact();
}

void Tweens::kill(const Object& key) {
  ObjectId id = key.id();
  for (uint32_t i : active_) {
    Slot& s = slots_[i];
    if (s.live && s.key == id) finish(s, false);
  }
  compact();
}

int Tweens::complete(const Object& key, bool run_callbacks) {
  ObjectId id = key.id();
  // Tweens made from here on get this number or higher, which is how the loop skips those that
  // callbacks start for the same key.
  uint64_t before = next_seq_;
  int count = 0;
  ++walking_;
  for (size_t i = 0; i < active_.size(); ++i) {
    Slot& s = slots_[active_[i]];
    if (!s.live || s.key != id || s.seq >= before) continue;
    if (!s.started && !start(s)) continue;
    apply(s, 1);
    if (s.live) finish(s, run_callbacks);
    ++count;
  }
  --walking_;
  compact();
  return count;
}

void Tweens::kill_all() {
  for (uint32_t i : active_)
    if (slots_[i].live) finish(slots_[i], false);
  compact();
}

size_t Tweens::active_count() const {
  size_t n = 0;
  // During a walk active_ still lists finished tweens, so its size alone would count too many.
  for (uint32_t i : active_) n += slots_[i].live ? 1 : 0;
  return n;
}

// Keeps the survivors in their order, on which the creation-order update depends.
void Tweens::compact() {
  if (walking_ > 0) return;
  size_t out = 0;
  for (uint32_t i : active_) {
    Slot& s = slots_[i];
    if (s.live) {
      active_[out++] = i;
      continue;
    }
    // Back to the pool; drop the captures now so nothing they hold lingers.
    s.get = nullptr;
    s.set = nullptr;
    s.done = nullptr;
    s.key_line.reset();
    free_.push_back(i);
  }
  active_.resize(out);
}

}  // namespace eng
