/*
 * Turns SDL events into engine InputEvents appended to the caller's vector. translate() switches
 * on the event type, looks up SDL's numbers through the small mapping functions, converts
 * positions with to_screen() and reports whether the event was consumed. Between calls the object
 * remembers the open controllers, the touch id of each finger on the screen and whether the app is
 * in the background. Controller events need start() to have succeeded first; the pads opened by
 * translate() are the ones rumble() drives and the destructor closes.
 */
#include "engine/input/sdl_input.hpp"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/log.hpp"

namespace eng {

// Letters, 1..9 and F1..F12 are mapped by offset, so the Key enumerators of each run must stay
// contiguous and in SDL's order. SDL_SCANCODE_C is two after SDL_SCANCODE_A and so becomes the Key
// two after Key::A. Inserting a Key inside a run would shift the ones behind it.
Key key_from_scancode(int sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    // SDL places 0 after 9, as on the keyboard's number row, so it falls outside the 1..9 run and
    // needs its own case.
    case SDL_SCANCODE_0:
      return Key::Num0;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    // Both Enter keys give one Key, so the game cannot tell them apart.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Enter;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    default:
      return Key::None;
  }
}

std::optional<PadButton> pad_button_from_sdl(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    default:
      return std::nullopt;  // paddles, touchpad click, misc: unused
  }
}

std::optional<PadAxis> pad_axis_from_sdl(int a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return PadAxis::RightTrigger;
    default:
      return std::nullopt;
  }
}

namespace {

// SDL's axis range is -32768..32767 with y down; ours is -1..1 with y up.
float pad_axis_value(PadAxis a, int raw) {
  // The negative side has one step more than the positive: -32768 / 32767 is about -1.00003, which
  // the clamp brings back to -1.
  float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  // A stick pushed fully up reads -32768 and comes out as 1. The X axes and the triggers keep
  // their sign.
  return a == PadAxis::LeftY || a == PadAxis::RightY ? -v : v;
}

std::optional<MouseButton> mouse_button_from_sdl(int b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

}  // namespace

// Pads are closed before the subsystem quits, because their handles belong to it. SDL counts
// subsystem starts, so the quit happens only when start() succeeded and has one to balance.
SdlInput::~SdlInput() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::rumble(float low, float high, int ms) {
  // Clamping comes before the cast because converting a float outside Uint16's range is undefined.
  // 0.5 gives 32767.5, cut to 32767.
  auto motor = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
  // A negative duration becomes 0; cast directly, -1 would turn into 4294967295 milliseconds.
  for (auto& [id, pad] : pads_)
    SDL_GameControllerRumble(pad, motor(low), motor(high), static_cast<Uint32>(std::max(ms, 0)));
}

bool SdlInput::start() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::warning(std::string("input: no gamepad support: ") + SDL_GetError());
    return false;
  }
  started_ = true;
  // Pads already plugged in arrive as "device added" events on the first poll.
  return true;
}

Vec2 SdlInput::to_screen(uint32_t window_id, float x, float y, bool normalized) const {
  // Without a live window the pixel size equals the window size, so the scale below is 1 and the
  // fallback size alone decides the flip of y.
  int w = fallback_w_, h = fallback_h_, pw = w, ph = h;
  if (SDL_Window* win = window_id ? SDL_GetWindowFromID(window_id) : nullptr) {
    SDL_GetWindowSize(win, &w, &h);
    SDL_GetWindowSizeInPixels(win, &pw, &ph);
  }
  // Touch positions are fractions of the window, so they multiply the pixel size directly. With ph
  // = 1000, y = 0.25 from the top becomes 750 from the bottom.
  if (normalized) return {x * static_cast<float>(pw), (1.0f - y) * static_cast<float>(ph)};
  // A window 800 wide with 1600 pixels gives sx = 2, so x = 100 lands on pixel 200. A zero-sized
  // window gets scale 1 instead of a division by zero.
  float sx = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
  float sy = h > 0 ? static_cast<float>(ph) / static_cast<float>(h) : 1.0f;
  return {x * sx, static_cast<float>(ph) - y * sy};
}

// SDL's finger ids are large and arbitrary; the game sees 0, 1, 2, ... with
// the lowest free number given to a new finger.
int SdlInput::touch_id(int64_t finger, bool create) {
  // A finger that is already listed keeps its id, even when create is true.
  for (auto& [f, id] : fingers_)
    if (f == finger) return id;
  if (!create) return -1;
  int id = 0;
  // Counts up until no finger holds the number: with 0 and 2 taken, the new finger gets 1.
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& p) { return p.second == id; }))
    ++id;
  fingers_.emplace_back(finger, id);
  return id;
}

// True means the event was consumed, even when nothing was appended, as for an unmapped key. False
// leaves it to the caller, and out may still have grown.
bool SdlInput::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_QUIT:
      out.push_back(InputEvent::quit());
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;  // auto-repeat makes no new edge
      // The phone's back button is the app's, not a key the game binds.
      if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
        // Back is reported on the press; its release is consumed without an event.
        if (e.type == SDL_KEYDOWN) out.push_back(InputEvent::app(AppEvent::Back));
        return true;
      }
      Key k = key_from_scancode(e.key.keysym.scancode);
      if (k != Key::None)
        out.push_back(e.type == SDL_KEYDOWN ? InputEvent::key_down(k) : InputEvent::key_up(k));
      return true;
    }
    case SDL_MOUSEMOTION:
      // Touches also arrive as synthetic mouse events; the touch events carry them.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      out.push_back(
          InputEvent::mouse_move(to_screen(e.motion.windowID, static_cast<float>(e.motion.x),
                                           static_cast<float>(e.motion.y), false)));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      auto b = mouse_button_from_sdl(e.button.button);
      // Buttons other than left, right and middle stop here, before the move below is appended.
      if (!b) return true;
      // The press happens where the button event says, even if no motion preceded it.
      out.push_back(
          InputEvent::mouse_move(to_screen(e.button.windowID, static_cast<float>(e.button.x),
                                           static_cast<float>(e.button.y), false)));
      // Appended after the move, so a reader taking the events in order has the new position when
      // the button changes.
      out.push_back(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::mouse_down(*b)
                                                  : InputEvent::mouse_up(*b));
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
      // SDL negates the wheel values when the system's scrolling is flipped; multiplying by -1
      // restores the usual direction.
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      out.push_back(InputEvent::wheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip}));
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = e.tfinger;
      // Only a finger going down may claim a new id; motion and lift must find an existing one.
      int id = touch_id(f.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return true;  // motion or lift of a finger we never saw go down
      Vec2 p = to_screen(f.windowID, f.x, f.y, true);
      if (e.type == SDL_FINGERDOWN) {
        out.push_back(InputEvent::touch_down(id, p));
      } else if (e.type == SDL_FINGERMOTION) {
        out.push_back(InputEvent::touch_move(id, p));
      } else {
        // The lift event carries only the id, so its final position goes out first as a move.
        out.push_back(InputEvent::touch_move(id, p));
        out.push_back(InputEvent::touch_up(id));
        // The id becomes free once the lift is queued, and the next finger down may reuse it.
        std::erase_if(fingers_, [&](auto& pr) { return pr.first == f.fingerId; });
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      // "which" is a device index here; the pad is known by its instance id afterwards.
      SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
      if (!pad) {
        Log::warning(std::string("input: cannot open a gamepad: ") + SDL_GetError());
        return true;
      }
      // Device indices shift as devices come and go, while the instance id stays the same for as
      // long as the pad is connected.
      int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      // One entry per instance id keeps each pad to a single rumble call and a single close.
      bool known = std::any_of(pads_.begin(), pads_.end(), [&](auto& p) { return p.first == id; });
      if (known) {
        SDL_GameControllerClose(pad);  // opening again only added a reference
        return true;
      }
      pads_.emplace_back(id, pad);
      Log::info(std::string("input: gamepad connected: ") + SDL_GameControllerName(pad));
      out.push_back(InputEvent::pad_added(id));
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      // Unlike in the added event, "which" is already the instance id here.
      int32_t id = e.cdevice.which;
      for (auto it = pads_.begin(); it != pads_.end(); ++it) {
        if (it->first != id) continue;
        SDL_GameControllerClose(it->second);
        // The erase invalidates the iterator, so the loop must end at once.
        pads_.erase(it);
        break;
      }
      // Sent even when the id was not in the list.
      out.push_back(InputEvent::pad_removed(id));
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto b = pad_button_from_sdl(e.cbutton.button);
      if (b)
        out.push_back(e.type == SDL_CONTROLLERBUTTONDOWN
                          ? InputEvent::pad_button_down(e.cbutton.which, *b)
                          : InputEvent::pad_button_up(e.cbutton.which, *b));
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto a = pad_axis_from_sdl(e.caxis.axis);
      if (a)
        out.push_back(InputEvent::pad_axis(e.caxis.which, *a, pad_axis_value(*a, e.caxis.value)));
      return true;
    }
    case SDL_WINDOWEVENT:
      // Keys held while the window loses focus never send their key-up.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        out.push_back(InputEvent::focus_lost());
        out.push_back(InputEvent::app(AppEvent::FocusLost));
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        out.push_back(InputEvent::app(AppEvent::FocusGained));
      // False even after a focus change was appended, so the caller still gets to handle the
      // window event itself.
      return false;
    // A phone sends both; the first one read is the one that counts.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      // The flag makes the pair of events count once: the first appends Background and sets it,
      // the second finds it set and appends nothing.
      if (!backgrounded_) out.push_back(InputEvent::app(AppEvent::Background));
      backgrounded_ = true;
      return true;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      // Foreground is reported only after a Background, so the two alternate.
      if (backgrounded_) out.push_back(InputEvent::app(AppEvent::Foreground));
      backgrounded_ = false;
      return true;
    // SDL numbers its event types in blocks, with the joystick and controller ones between these
    // two bounds. They count as consumed; other types, such as text input, return false.
    default:
      // Raw joystick events and the controller events not used above.
      return e.type >= SDL_JOYAXISMOTION && e.type < SDL_FINGERDOWN;
  }
}

}  // namespace eng
