#pragma once
// The frame animator component: plays the states of a controller asset on its
// object and children, and sends the clips' events to handlers by name.
//
// play() switches at once and starts from the beginning (cross_fade() is the
// same: these clips move sprites and transforms, where blending shows
// nothing). Keyed values are written when the clip time changes, so a
// finished one-shot clip holds its last frame without fighting code that
// changes the same property later. An event fires once when the clip time
// reaches it (inclusive, also when a frame overshoots the end of a one-shot
// clip), each loop for looping clips, and during manual advances too.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.hpp"
#include "engine/anim/event_handlers.hpp"
#include "engine/anim/players.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class GameObject;

enum class AnimatorUpdateMode : uint8_t {
  Scaled,    // scaled frame time (freezes with the game)
  Unscaled,  // real frame time (panels that play while the game is frozen)
  Manual,    // only advance() moves it
};

class Animator final : public Component, public FramePlayer {
  ENG_COMPONENT(Animator)

 public:
  // Editor fields.
  std::string controller;  // e.g. "animators/effects.json" (content folder)
  AnimatorUpdateMode update_mode = AnimatorUpdateMode::Scaled;

  void visit_fields(FieldVisitor& v) override;
  void awake() override;

  // FramePlayer: the playing state's length in seconds at its own speed
  // (clip length ÷ state speed; 0 with nothing playing), and the animator's
  // speed multiplier.
  float current_state_length() const override;
  float speed() const override { return speed_; }
  void set_speed(float s) { speed_ = s; }

  // Plays a state from its start. An unknown name logs a warning and keeps
  // what plays.
  void play(const std::string& state);
  void cross_fade(const std::string& state, float /*fade_seconds*/ = 0) { play(state); }
  // Name of the playing state; empty when none.
  std::string current_state() const;
  // Clip seconds since the state started (not wrapped).
  double state_time() const;
  // Clip time over clip length: 1 at the end of one pass.
  float normalized_time() const;

  // Advances by dt seconds of the caller's clock × state speed × animator
  // speed: writes keyed values, then fires the events passed. The animation
  // phase calls it for the scaled and unscaled modes; code calls it directly
  // for manual advances.
  void advance(float dt);
  // The animation phase's step: picks the clock by update mode.
  void phase_update(float scaled_dt, float unscaled_dt);

  int on_event(const std::string& event, AnimationEventHandler fn);
  int on_event(const std::string& event, Component& owner, AnimationEventHandler fn);
  void remove_event_handler(int id);

  const AnimatorController* controller_data() const;

 private:
  struct Runtime {
    bool tried = false;
    std::string path;
    std::shared_ptr<const AnimatorController> data;
    const AnimatorState* state = nullptr;
    std::vector<Ref<GameObject>> targets;  // per track of the state; empty ref: not found
    double time = 0;
    double last = -1;          // clip time at the end of the previous advance
    double written = -1;       // pose time last written
  };
  Runtime& runtime() const;
  void enter(const AnimatorState* s) const;
  void write_pose();
  float pose_time() const;

  float speed_ = 1;
  // Loaded on first use, which may be a const query (the state length).
  mutable Runtime rt_;
  mutable uint32_t generation_ = 0;  // bumps when the state is replaced
  EventHandlers handlers_;
  mutable std::vector<std::string> warned_tracks_;  // "state/track" reported as having no target
};

}  // namespace eng

ENG_ENUM_NAMES(eng::AnimatorUpdateMode, {"scaled", eng::AnimatorUpdateMode::Scaled},
               {"unscaled", eng::AnimatorUpdateMode::Unscaled}, {"manual", eng::AnimatorUpdateMode::Manual});
