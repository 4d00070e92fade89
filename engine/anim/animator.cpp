/*
 * Plays one controller state at a time: advance() moves the clip time, write_pose() evaluates the
 * tracks into the objects enter() found, and then the events passed are dispatched. Playing and
 * the state queries go through runtime(), which reloads when the controller path differs from the
 * loaded one. Property writes and handlers can replace the state in mid-step, so generation_ is
 * bumped on each entry and compared after such calls, to stop work on the old state.
 */
#include "engine/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/event_window.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"

namespace eng {

ENG_REGISTER_COMPONENT(Animator);

void Animator::visit_fields(FieldVisitor& v) {
  v.field("controller", controller);
  v.field("update_mode", update_mode);
  v.field("speed", speed_);
}

void Animator::awake() {
  if (AnimationSystem* sys = AnimationSystem::of(game_object().world())) sys->add(*this);
  else Log::warning("Animator on \"" + name() + "\": no Animation subsystem, it will not play");
  runtime();
}

// An empty or failed path is remembered through tried, so it is not looked up again until
// controller changes. A new path takes effect at the next call that lands here and starts its
// default state.
Animator::Runtime& Animator::runtime() const {
  if (rt_.tried && rt_.path == controller) return rt_;
  rt_ = Runtime{};
  ++generation_;
  rt_.tried = true;
  rt_.path = controller;
  if (controller.empty()) return rt_;
  rt_.data = AnimatorLibrary::get(controller);
  if (rt_.data && !rt_.data->default_state().empty()) enter(rt_.data->find(rt_.data->default_state()));
  return rt_;
}

void Animator::enter(const AnimatorState* s) const {
  rt_.state = s;
  rt_.time = 0;
  rt_.last = kNotStarted;
  // Pose times are never below 0, so -1 forces the first write, even at time 0.
  rt_.written = -1;
  ++generation_;
  rt_.targets.clear();
  if (!s) return;
  // Targets are found once per entry; a child destroyed later just stops being written.
  rt_.targets.reserve(s->tracks.size());
  for (const ClipTrack& t : s->tracks) {
    Transform* tr = t.path.empty() ? &transform() : transform().find(t.path);
    // An empty ref keeps targets index-aligned with tracks, which write_pose() relies on.
    rt_.targets.emplace_back(tr ? &tr->game_object() : nullptr);
    if (tr) continue;
    std::string key = s->name + "/" + t.path;
    if (std::find(warned_tracks_.begin(), warned_tracks_.end(), key) != warned_tracks_.end()) continue;
    warned_tracks_.push_back(key);
    Log::warning("Animator on \"" + name() + "\": state \"" + s->name + "\" keys \"" + t.path +
                 "\", which is not a child");
  }
}

// ------------------------------------------------------------------ playing

void Animator::play(const std::string& state) {
  Runtime& rt = runtime();
  const AnimatorState* s = rt.data ? rt.data->find(state) : nullptr;
  if (!s) {
    if (rt.data || !rt.path.empty())
      Log::warning("Animator on \"" + name() + "\": no state \"" + state + "\"" +
                   (rt.data ? " in " + rt.path : std::string()));
    else
      Log::warning("Animator on \"" + name() + "\": no controller to play \"" + state + "\"");
    return;
  }
  enter(s);
}

std::string Animator::current_state() const {
  const AnimatorState* s = runtime().state;
  return s ? s->name : std::string();
}

double Animator::state_time() const { return runtime().time; }

float Animator::normalized_time() const {
  const Runtime& rt = runtime();
  // A zero-length state counts as finished (1), which also avoids the division; no state gives 0.
  if (!rt.state || rt.state->length <= 0) return rt.state ? 1.0f : 0.0f;
  return static_cast<float>(rt.time / rt.state->length);
}

float Animator::current_state_length() const {
  const AnimatorState* s = runtime().state;
  if (!s) return 0;
  float sp = std::fabs(s->speed);
  // A 2 second clip at state speed 4 lasts 0.5 seconds. The animator's own speed_ is left out, and
  // state speed 0 returns the plain clip length.
  return sp > 0 ? s->length / sp : s->length;
}

const AnimatorController* Animator::controller_data() const { return runtime().data.get(); }

float Animator::pose_time() const {
  const AnimatorState* s = rt_.state;
  double len = s->length;
  if (len <= 0) return 0;
  // With length 0.5, time 1.25 poses at 0.25 when looping and at 0.5 when not; exactly 0.5 wraps
  // to 0 in a loop.
  if (s->loop) return static_cast<float>(std::fmod(rt_.time, len));
  return static_cast<float>(rt_.time < len ? rt_.time : len);
}

void Animator::write_pose() {
  float t = pose_time();
  if (static_cast<double>(t) == rt_.written) return;  // held frame: leave the properties alone
  // Set before the writes: if one of them enters another state, enter() resets this to -1 and that
  // must stand.
  rt_.written = t;
  const AnimatorState* s = rt_.state;
  uint32_t gen = generation_;
  float v[4];
  for (size_t i = 0; i < s->tracks.size(); ++i) {
    GameObject* go = rt_.targets[i].get();
    if (!go) continue;
    const ClipTrack& track = s->tracks[i];
    track.keys.evaluate(t, v);
    if (!track.type->write(*go, v)) {
      std::string key = s->name + "/" + track.path + "." + track.property;
      if (std::find(warned_tracks_.begin(), warned_tracks_.end(), key) == warned_tracks_.end()) {
        warned_tracks_.push_back(key);
        Log::warning("Animator on \"" + name() + "\": \"" + go->name() + "\" has nothing for \"" +
                     track.property + "\"");
      }
    }
    // Switching an object on or off runs its hooks, which may play another state.
    if (generation_ != gen) return;
  }
}

void Animator::advance(float dt) {
  Runtime& rt = runtime();
  if (!rt.state) return;
  const AnimatorState* s = rt.state;
  double step = static_cast<double>(dt) * s->speed * speed_;
  // A negative product of speeds holds the clip still instead of playing it backwards.
  if (step < 0) step = 0;
  auto keep = rt.data;  // a handler may swap the controller; the keys stay valid meanwhile
  uint32_t gen = generation_;
  double from = rt.last;
  rt.time += step;
  // Time is settled before any write or handler runs, since either may call play(); assigning
  // afterwards would overwrite the new state's fields.
  rt.last = rt.time;
  write_pose();
  if (generation_ != gen) return;
  for_each_event_in_window(
      s->events.size(), [s](size_t i) { return s->events[i].time; }, s->length, s->loop, from,
      rt.time,
      [&](size_t i) {
        handlers_.dispatch(s->events[i],
                           "Animator on \"" + name() + "\" playing \"" + s->name + "\"",
                           &game_object());
        // False ends the walk once a handler has played something else, so the old state's
        // remaining events do not fire.
        return generation_ == gen;
      });
}

void Animator::phase_update(float scaled_dt, float unscaled_dt) {
  switch (update_mode) {
    case AnimatorUpdateMode::Scaled: advance(scaled_dt); break;
    case AnimatorUpdateMode::Unscaled: advance(unscaled_dt); break;
    case AnimatorUpdateMode::Manual: break;
  }
}

// ------------------------------------------------------------------ events

int Animator::on_event(const std::string& event, AnimationEventHandler fn) {
  return handlers_.add(event, std::move(fn));
}

int Animator::on_event(const std::string& event, Component& owner, AnimationEventHandler fn) {
  return handlers_.add(event, owner, std::move(fn));
}

void Animator::remove_event_handler(int id) { handlers_.remove(id); }

}  // namespace eng
