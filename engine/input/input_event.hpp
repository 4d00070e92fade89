#pragma once
// One input event in the engine's own terms. Real devices (through SDL), the
// input script of a headless run and tests all produce these, and one place
// applies them at the start of a frame, so a scripted run is driven exactly
// like real play. Positions are screen pixels with y up from the bottom edge.
#include <string>

#include "engine/core/math.hpp"
#include "engine/input/keys.hpp"

namespace eng {

// What happens to the app as a whole, which the game answers (pause, save):
// the window's focus, a phone sending the app to the background and back, and
// the phone's back button, and a pad unplugged.
enum class AppEvent : uint8_t { FocusLost, FocusGained, Background, Foreground, Back, PadLost };

// Pointer id of the mouse; touches use 0 and up.
inline constexpr int kMousePointerId = -1;

struct InputEvent {
  enum class Type : uint8_t {
    KeyDown,
    KeyUp,      // code = Key
    AxisSet,    // code = Axis; value holds until set again
    MouseMove,  // position
    MouseDown,
    MouseUp,  // code = MouseButton, at the current position
    Wheel,    // position = scroll delta (y > 0: away from the user)
    TouchDown,
    TouchMove,
    TouchUp,  // id, position (TouchUp keeps the last position)
    PadAdded,
    PadRemoved,  // id
    PadButtonDown,
    PadButtonUp,  // id, code = PadButton
    PadAxisMove,  // id, code = PadAxis, value
    Click,        // path: a widget the UI clicks by scene path
    FocusLost,    // the window lost the keyboard: every key goes up
    Quit,
    App,          // code = AppEvent: focus, background, the phone's back button
  };

  Type type = Type::KeyDown;
  int code = 0;
  int id = 0;
  Vec2 position;
  float value = 0;
  std::string path;

  static InputEvent make(Type t, int code = 0, int id = 0, Vec2 pos = {}, float value = 0) {
    InputEvent e;
    e.type = t;
    e.code = code;
    e.id = id;
    e.position = pos;
    e.value = value;
    return e;
  }
  static InputEvent key_down(Key k) { return make(Type::KeyDown, static_cast<int>(k)); }
  static InputEvent key_up(Key k) { return make(Type::KeyUp, static_cast<int>(k)); }
  static InputEvent axis(Axis a, float v) {
    return make(Type::AxisSet, static_cast<int>(a), 0, {}, v);
  }
  static InputEvent mouse_move(Vec2 p) { return make(Type::MouseMove, 0, 0, p); }
  static InputEvent mouse_down(MouseButton b) { return make(Type::MouseDown, static_cast<int>(b)); }
  static InputEvent mouse_up(MouseButton b) { return make(Type::MouseUp, static_cast<int>(b)); }
  static InputEvent wheel(Vec2 delta) { return make(Type::Wheel, 0, 0, delta); }
  static InputEvent touch_down(int id, Vec2 p) { return make(Type::TouchDown, 0, id, p); }
  static InputEvent touch_move(int id, Vec2 p) { return make(Type::TouchMove, 0, id, p); }
  static InputEvent touch_up(int id) { return make(Type::TouchUp, 0, id); }
  static InputEvent pad_added(int pad) { return make(Type::PadAdded, 0, pad); }
  static InputEvent pad_removed(int pad) { return make(Type::PadRemoved, 0, pad); }
  static InputEvent pad_button_down(int pad, PadButton b) {
    return make(Type::PadButtonDown, static_cast<int>(b), pad);
  }
  static InputEvent pad_button_up(int pad, PadButton b) {
    return make(Type::PadButtonUp, static_cast<int>(b), pad);
  }
  static InputEvent pad_axis(int pad, PadAxis a, float v) {
    return make(Type::PadAxisMove, static_cast<int>(a), pad, {}, v);
  }
  static InputEvent click(std::string widget_path) {
    InputEvent e = make(Type::Click);
    e.path = std::move(widget_path);
    return e;
  }
  static InputEvent focus_lost() { return make(Type::FocusLost); }
  static InputEvent quit() { return make(Type::Quit); }
  static InputEvent app(AppEvent a) { return make(Type::App, static_cast<int>(a)); }
};

// What the UI's event system consumes: pointer activity of this frame, in
// the order it happened. The mouse is pointer kMousePointerId; its buttons
// other than the left one come through with their button set.
struct PointerEvent {
  enum class Kind : uint8_t { Down, Move, Up, Scroll, Click };
  Kind kind = Kind::Down;
  int pointer = kMousePointerId;
  MouseButton button = MouseButton::Left;
  Vec2 position;     // where the pointer is, screen pixels, y up
  Vec2 scroll;       // Scroll: the wheel delta
  std::string path;  // Click: the widget's scene path (scripted clicks)
};

}  // namespace eng
