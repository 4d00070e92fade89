#pragma once
// Turns SDL events into the engine's input events, and owns the game
// controllers SDL hands out as they are plugged in and out. Coordinates
// become screen pixels with y up: window coordinates are scaled to the
// window's size in pixels (high-density displays), touches from SDL's 0..1
// range. Stick y is flipped so that up is positive.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/input/input_event.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace eng {

// SDL's game controller button and axis numbers as ours; nullopt for the
// ones the game does not use (paddles, the touchpad click, misc buttons).
std::optional<PadButton> pad_button_from_sdl(int sdl_button);
std::optional<PadAxis> pad_axis_from_sdl(int sdl_axis);

class SdlInput {
 public:
  // fallback_w/h: the screen size used when an event names no live window.
  SdlInput(int fallback_w, int fallback_h) : fallback_w_(fallback_w), fallback_h_(fallback_h) {}
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Starts SDL's controller support; false (with the reason logged) when it
  // cannot, and the keyboard and mouse still work.
  bool start();
  // Appends the input events e stands for; false when e is not input at all
  // (window events and the like), which the caller passes on.
  bool translate(const SDL_Event& e, std::vector<InputEvent>& out);
  int open_pad_count() const { return static_cast<int>(pads_.size()); }
  // Both motors, 0..1, for ms milliseconds, on every open pad; pads without
  // motors ignore it.
  void rumble(float low, float high, int ms);

 private:
  Vec2 to_screen(uint32_t window_id, float x, float y, bool normalized) const;
  int touch_id(int64_t finger, bool create);

  int fallback_w_, fallback_h_;
  bool started_ = false;
  bool backgrounded_ = false;
  std::vector<std::pair<int32_t, _SDL_GameController*>> pads_;  // instance id, handle
  std::vector<std::pair<int64_t, int>> fingers_;                // SDL finger id, our touch id
};

// Maps SDL's scancode to the engine's key; Key::None for keys the engine ignores.
Key key_from_scancode(int scancode);

}  // namespace eng
