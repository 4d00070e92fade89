#pragma once
// Everything the input knows at one moment: held keys and this frame's
// edges, the mouse, touches, gamepads, scripted axis values and the pointer
// events of this frame. begin_frame() starts a new frame (edges cleared),
// then apply() takes the frame's events in order.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/input_event.hpp"

namespace eng {

// Keyboard covers the mouse too: both mean a desk, not a phone or a pad.
enum class InputDevice : uint8_t { Keyboard, Touch, Pad };

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
  int id = 0;
  Vec2 position;  // screen pixels, y up
  Vec2 delta;     // moved since the last frame
  TouchPhase phase = TouchPhase::Began;
};

// One edge-tracked button: held now, went down or up during this frame.
// A press and a release in one frame set both edges and leave it up.
struct ButtonState {
  bool held = false;
  bool pressed = false;
  bool released = false;
  void down();
  void up();
  void clear_edges() { pressed = released = false; }
};

struct PadState {
  int id = 0;
  bool connected = true;  // false for the frame in which it was unplugged
  std::array<ButtonState, kPadButtonCount> buttons{};
  std::array<float, kPadAxisCount> axes{};
};

class InputState {
 public:
  // Stick deflections below this length count as none (worn sticks drift).
  static constexpr float kDefaultDeadZone = 0.2f;

  void begin_frame();
  void apply(const InputEvent& e);

  const ButtonState& key(Key k) const { return keys_[index(k)]; }
  const ButtonState& mouse_button(MouseButton b) const { return mouse_[static_cast<int>(b)]; }
  Vec2 mouse_position() const { return mouse_pos_; }
  Vec2 wheel() const { return wheel_; }
  const std::vector<Touch>& touches() const { return touches_; }
  const std::vector<PadState>& pads() const { return pads_; }
  const std::vector<PointerEvent>& pointer_events() const { return pointer_events_; }

  // Any connected pad's button (held on one, edge on any).
  ButtonState pad_button(PadButton b) const;
  // The deflection of largest size over the connected pads.
  float pad_axis(PadAxis a) const;
  // -1, 0 or +1 from the keys; the d-pad; the left stick past the dead zone
  // (rescaled to start from 0); a scripted value. The largest deflection wins.
  float axis_raw(Axis a) const;

  void set_dead_zone(float dz) { dead_zone_ = dz < 0 ? 0 : (dz > 0.95f ? 0.95f : dz); }
  float dead_zone() const { return dead_zone_; }
  // The kind of device the player last pressed something on (a stick past
  // the dead zone counts); prompts and the touch layout follow it.
  InputDevice last_device() const { return last_device_; }

 private:
  static int index(Key k) { return static_cast<int>(k); }
  PadState* pad(int id, bool create);
  Touch* touch(int id);
  void release_all_keys();
  void pointer(PointerEvent::Kind kind, int id, Vec2 pos, MouseButton b = MouseButton::Left);

  std::array<ButtonState, kKeyCount> keys_{};
  std::array<ButtonState, kMouseButtonCount> mouse_{};
  Vec2 mouse_pos_;
  Vec2 wheel_;
  std::vector<Touch> touches_;  // in the order they began
  std::vector<PadState> pads_;  // in the order they were connected
  std::array<float, kAxisCount> scripted_axes_{};
  std::vector<PointerEvent> pointer_events_;
  float dead_zone_ = kDefaultDeadZone;
  InputDevice last_device_ = InputDevice::Keyboard;
};

}  // namespace eng
