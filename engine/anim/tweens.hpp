#pragma once
// Tweens: a value driven from where it is towards an end value over a
// duration, through a getter and a setter, so any module can bind its own
// properties (engine/tween/tween.hpp binds positions, colours, alphas, fill
// amounts and camera sizes). This is the manager the Animation subsystem runs.
//
// - The start value is read at the tween's first update, not when it is made.
// - Tweens update in the animation phase in creation order, so of two tweens
//   on one property the newer writes last.
// - A tween may have a key: the object it belongs to. It is killed silently
//   when the key is destroyed, and kill()/complete() act on every tween of a
//   key. Complete jumps to the end value and runs the completion callback
//   unless told not to.
// - Scaled time by default (frozen at time scale 0), or real time.
// - Default ease out-quad.
// Tween slots are pooled: starting one per frame allocates nothing once the
// pool has grown (beyond what the callbacks' own captures need).
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/anim/ease.hpp"

namespace eng {

using TweenValue = std::array<float, 4>;

struct ShakeSettings {
  float duration = 0.3f;
  float strength = 0.3f;    // distance of the first way-point
  int vibrato = 10;         // way-points per second
  float randomness = 90;    // degrees a way-point may turn away from the reverse of the last
  bool snapping = false;    // round positions to whole units
  bool fade_out = true;     // distances shrink linearly to 0 over the shake
};

class Tweens;

// Refers to one tween; goes stale (active() false) once it ends or is killed.
// A handle must not outlive the world whose tweens it refers to.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle& set_ease(Ease e);
  TweenHandle& on_complete(std::function<void()> fn);
  TweenHandle& set_unscaled(bool real_time = true);
  bool active() const;
  void kill();
  void complete(bool run_callback = true);

 private:
  friend class Tweens;
  TweenHandle(Tweens* owner, uint32_t slot, uint32_t generation)
      : owner_(owner), slot_(slot), generation_(generation) {}
  Tweens* owner_ = nullptr;
  uint32_t slot_ = 0, generation_ = 0;
};

class Tweens {
 public:
  using Getter = std::function<TweenValue()>;
  using Setter = std::function<void(const TweenValue&)>;

  Tweens();
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // A tween of `channels` floats (1 to 4) towards `end`.
  TweenHandle add(const Object* key, int channels, Getter get, Setter set, TweenValue end, float duration);
  // A position shake around the value read at the first update; ends exactly there.
  TweenHandle add_shake(const Object* key, std::function<Vec3()> get, std::function<void(Vec3)> set,
                        const ShakeSettings& settings);

  void kill(const Object& key);
  // Every running tween of the key jumps to its end; returns how many. Tweens
  // started by the completion callbacks are left running.
  int complete(const Object& key, bool run_callbacks = true);
  void kill_all();

  // The animation phase: each tween advances by the clock it runs on.
  void update(float scaled_dt, float unscaled_dt);

  size_t active_count() const;
  size_t pool_size() const { return slots_.size(); }

 private:
  friend class TweenHandle;
  struct Slot {
    uint32_t generation = 0;
    bool live = false;
    bool started = false;
    bool unscaled = false;
    bool shake = false;
    Ease ease = Ease::OutQuad;
    int channels = 1;
    uint64_t seq = 0;                  // creation order
    ObjectId key = 0;                  // 0: no key
    std::shared_ptr<Lifeline> key_line;  // the key's lifeline (null without a key)
    float duration = 0, elapsed = 0;
    TweenValue from{}, to{};
    Getter get;
    Setter set;
    std::function<void()> done;
    ShakeSettings shake_settings;
    std::vector<Vec2> waypoints;  // shake offsets; the last is (0, 0)
  };

  Slot* find(uint32_t slot, uint32_t generation);
  TweenHandle make(const Object* key, float duration, Getter get, Setter set);
  void step(Slot& s, float dt);
  bool start(Slot& s);
  void apply(Slot& s, float progress);
  void finish(Slot& s, bool run_callback);
  void compact();

  std::deque<Slot> slots_;        // stable addresses while callbacks add more
  std::vector<uint32_t> active_;  // creation order
  std::vector<uint32_t> free_;
  uint64_t next_seq_ = 1;
  int walking_ = 0;  // update or complete in progress: compaction waits
};

}  // namespace eng
