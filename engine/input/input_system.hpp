#pragma once
// The input subsystem ("Input"). It runs first in every frame: it takes the
// events of this frame (SDL's when windowed, then the input script's for
// this frame number, then injected ones) and applies them to the input
// state that eng::Input answers from. SDL_QUIT and a scripted quit call the
// setup's quit; F11 calls its toggle_fullscreen. SDL events that are not
// input (window events and the like) go on to the listeners.
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/input/actions.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_state.hpp"
#include "engine/scene/world.hpp"

union SDL_Event;

namespace eng {

class SdlInput;

// What the input needs to know of the run, and what it calls back.
struct InputSetup {
  bool headless = true;                     // no SDL events, no controllers
  int width = 1280, height = 720;           // window size, for touch positions
  std::string script;                       // input script file; empty: none
  std::string record;                       // writes every applied event here; empty: none
  std::function<void()> quit;               // a quit event
  std::function<void()> toggle_fullscreen;  // F11
};

class InputSystem final : public Subsystem {
 public:
  explicit InputSystem(InputSetup setup);
  ~InputSystem() override;
  const char* name() const override { return "Input"; }

  // The one in use (the last made), or null.
  static InputSystem* current();

  // Reads data/input.json and the run's input script, and starts SDL's
  // controller support when windowed. False, with the reason logged, when
  // a file is bad.
  bool open();
  void begin_frame() override;

  InputState& state() { return state_; }
  const InputState& state() const { return state_; }
  const ActionMap& actions() const { return actions_; }
  void set_actions(ActionMap map);
  void set_script(InputScript script) { script_ = std::move(script); }
  void inject(InputEvent e) { injected_.push_back(std::move(e)); }
  // Frames begun so far; the script's frame numbers count these from 0.
  long frame() const { return frame_; }

  // The one answer to app events (focus, background, back button): the game
  // sets it, and clears it with the same owner. Events from the system are
  // answered as they are read, before the frame goes on: a phone may stop the
  // app right after telling it that it goes to the background.
  using AppListener = std::function<void(AppEvent)>;
  void set_app_listener(const void* owner, AppListener listener);
  void clear_app_listener(const void* owner);
  // Pad rumble, both motors from 0 to 1, on every open pad (none headless);
  // the last request is kept for whoever asks.
  struct Rumble {
    float low = 0, high = 0;
    int ms = 0;
    long frame = -1;  // the input frame it was asked in; -1: never
  };
  void rumble(float low, float high, int ms);
  const Rumble& last_rumble() const { return last_rumble_; }

  // Gets every SDL event the input does not consume.
  void add_event_listener(std::function<void(const SDL_Event&)> listener);

  // Says once per name that a game asked for an action or axis nobody defined.
  void warn_unknown(const std::string& what);

 private:
  void apply(const InputEvent& e);

  InputSetup setup_;
  InputState state_;
  ActionMap actions_;
  InputScript script_;
  std::vector<InputEvent> injected_;
  std::vector<InputEvent> batch_;  // this frame's events; kept to reuse its memory
  std::unique_ptr<SdlInput> sdl_;  // only when windowed
  std::FILE* record_ = nullptr;    // --record: every event of the run, as a script
  std::vector<std::function<void(const SDL_Event&)>> listeners_;
  std::set<std::string> warned_;
  const void* app_owner_ = nullptr;
  AppListener app_listener_;
  Rumble last_rumble_;
  long frame_ = 0;
};

// Adds the input subsystem to the world; false when it cannot start.
bool install_input(World& world, InputSetup setup);

}  // namespace eng
