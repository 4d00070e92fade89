#pragma once
// What game code asks the input, at any point of a frame. The answers
// describe the current frame: the input system took this frame's events
// (devices, the input script, injected events) before anything else ran.
//   get_key(k)        held now
//   get_key_down(k)   went down during this frame (auto-repeat ignored)
//   get_key_up(k)     went up during this frame
// A press and a release inside one frame report both edges and not held.
// Without an input system every query answers "nothing".
#include <string_view>
#include <vector>

#include "engine/input/input_event.hpp"
#include "engine/input/input_state.hpp"

namespace eng {

class Input {
 public:
  static bool get_key(Key k);
  static bool get_key_down(Key k);
  static bool get_key_up(Key k);

  // -1, 0 or +1 from A/D and Left/Right ("Horizontal"), S/W and Down/Up
  // ("Vertical"); both keys of an axis held give 0. A gamepad's d-pad and
  // left stick (past its dead zone) and a scripted axis feed the same axes;
  // the largest deflection wins. No smoothing.
  static float get_axis_raw(Axis a);
  // By name; an unknown name gives 0 and one warning.
  static float get_axis_raw(std::string_view name);

  // Named actions of data/input.json; an unknown name gives false and one warning.
  static bool get_action(std::string_view name);
  static bool get_action_pressed(std::string_view name);
  static bool get_action_released(std::string_view name);

  // Screen pixels, y up from the bottom edge.
  static Vec2 mouse_position();
  static bool mouse_button(MouseButton b);
  static bool mouse_button_down(MouseButton b);
  static bool mouse_button_up(MouseButton b);
  static Vec2 mouse_scroll_delta();  // this frame's wheel movement

  // Fingers on the screen in the order they touched; a finger lifted this
  // frame is still listed, with phase Ended.
  static const std::vector<Touch>& touches();
  static int touch_count() { return static_cast<int>(touches().size()); }

  // Gamepads: buttons of any connected pad, the largest deflection of an axis.
  static int pad_count();
  static bool pad_button(PadButton b);
  static bool pad_button_down(PadButton b);
  static bool pad_button_up(PadButton b);
  static float pad_axis(PadAxis a);

  // This frame's pointer activity (mouse and touches) in order, for the UI.
  static const std::vector<PointerEvent>& pointer_events();

  // Queues an event for the start of the next frame, as if a device sent it.
  static void inject(InputEvent e);
};

}  // namespace eng
