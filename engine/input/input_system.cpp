/*
 * Gathers the input of a frame from its sources into one batch, records it if asked, and applies
 * it to the InputState. open() must succeed before the system joins a world, which install_input()
 * sees to. Events that are more than state are routed in apply(): app events go to the one app
 * listener, quit and F11 to the callbacks of the setup.
 */
#include "engine/input/input_system.hpp"
#include "engine/io/content_stream.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/input/sdl_input.hpp"
#include "engine/io/files.hpp"
#include "engine/scene/serialize.hpp"

namespace eng {
namespace {
InputSystem* g_current = nullptr;
}

InputSystem* InputSystem::current() { return g_current; }

InputSystem::InputSystem(InputSetup setup) : setup_(std::move(setup)) { g_current = this; }

// An older system that dies after a newer one was made leaves current() pointing at the newer.
InputSystem::~InputSystem() {
  if (record_) std::fclose(record_);
  if (g_current == this) g_current = nullptr;
}

// The dead zone is read from the map but used by the state, so both have to change together.
void InputSystem::set_actions(ActionMap map) {
  actions_ = std::move(map);
  state_.set_dead_zone(actions_.stick_dead_zone());
}

// A missing input.json only warns, while one that does not load stops the start. SDL input starts
// last, once every file has proved usable.
bool InputSystem::open() {
  const std::string& data = files::data_path();
  if (!data.empty()) {
    std::string path = files::join(data, "input.json");
    if (files::content_exists(path)) {
      try {
        set_actions(ActionMap::load(path));
      } catch (const DataError& e) {
        Log::error(e.what());
        return false;
      }
    } else {
      Log::warning("input: " + path + " is missing; no named actions");
    }
  }
  const InputSetup& cfg = setup_;
  if (!cfg.script.empty()) {
    try {
      script_ = InputScript::load(cfg.script);
    } catch (const InputScriptError& e) {
      Log::error(e.what());
      return false;
    }
  }
  if (!cfg.record.empty()) {
    record_ = std::fopen(cfg.record.c_str(), "w");
    if (!record_) {
      Log::error("input: cannot write the record file " + cfg.record);
      return false;
    }
    std::fputs("# recorded input: play it back with --input and the same seed\n", record_);
  }
  if (!cfg.headless) {
    sdl_ = std::make_unique<SdlInput>(cfg.width, cfg.height);
    sdl_->start();
  }
  return true;
}

void InputSystem::add_event_listener(std::function<void(const SDL_Event&)> listener) {
  listeners_.push_back(std::move(listener));
}

void InputSystem::warn_unknown(const std::string& what) {
  if (warned_.insert(what).second) Log::warning("input: " + what);
}

void InputSystem::set_app_listener(const void* owner, AppListener listener) {
  app_owner_ = owner;
  app_listener_ = std::move(listener);
}

void InputSystem::clear_app_listener(const void* owner) {
  // If a new owner has already taken over, a late clear from the old one must not remove its
  // listener.
  if (owner != app_owner_) return;
  app_owner_ = nullptr;
  app_listener_ = nullptr;
}

void InputSystem::rumble(float low, float high, int ms) {
  // The clamped request is kept even when there is no SDL input to play it.
  last_rumble_ = {std::clamp(low, 0.0f, 1.0f), std::clamp(high, 0.0f, 1.0f), std::max(ms, 0),
                  frame_};
  if (sdl_) sdl_->rumble(last_rumble_.low, last_rumble_.high, last_rumble_.ms);
}

void InputSystem::begin_frame() {
  state_.begin_frame();
  batch_.clear();
  if (sdl_) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      // Marks where the output of this SDL event begins, so only its own entries are searched for
      // app events.
      size_t before = batch_.size();
      if (!sdl_->translate(ev, batch_))
        for (auto& l : listeners_) l(ev);
      // App events are answered now (see set_app_listener); the rest waits.
      for (size_t i = before; i < batch_.size(); ++i)
        if (batch_[i].type == InputEvent::Type::App) apply(batch_[i]);
      // Already answered, so they must not be applied again with the batch below.
      std::erase_if(batch_, [&](const InputEvent& e) { return e.type == InputEvent::Type::App; });
    }
  }
  script_.take_due(frame_, batch_);
  for (auto& e : injected_) batch_.push_back(std::move(e));
  // Emptied before the batch is applied: an event injected during that loop waits for the next
  // frame.
  injected_.clear();
  for (const auto& e : batch_) {
    if (record_) {
      std::string line = InputScript::format(frame_, e);
      line.push_back('\n');
      std::fputs(line.c_str(), record_);
    }
    apply(e);
  }
  if (record_ && !batch_.empty()) std::fflush(record_);
  // Stepped last, so the script and the record both use the same number, 0 in the first frame.
  ++frame_;
}

void InputSystem::apply(const InputEvent& e) {
  if (e.type == InputEvent::Type::App) {
    if (app_listener_) app_listener_(static_cast<AppEvent>(e.code));
    return;
  }
  if (e.type == InputEvent::Type::Quit) {
    if (setup_.quit) setup_.quit();
    return;
  }
  bool pad_lost = false;
  // Must look before state_.apply() clears connected. Removing an unknown or already removed pad
  // reports no loss.
  if (e.type == InputEvent::Type::PadRemoved)
    for (const auto& p : state_.pads()) pad_lost = pad_lost || (p.id == e.id && p.connected);
  // Also read before the state changes: a repeated key-down while F11 is held does not toggle
  // again.
  bool f11 = e.type == InputEvent::Type::KeyDown && e.code == static_cast<int>(Key::F11) &&
             !state_.key(Key::F11).held;
  state_.apply(e);
  if (f11 && setup_.toggle_fullscreen) setup_.toggle_fullscreen();
  if (pad_lost && app_listener_) app_listener_(AppEvent::PadLost);
}

bool install_input(World& world, InputSetup setup) {
  auto input = std::make_unique<InputSystem>(std::move(setup));
  // On failure the system is destroyed here, which closes its record file and resets current().
  if (!input->open()) return false;
  world.add_subsystem(std::move(input));
  return true;
}

}  // namespace eng
