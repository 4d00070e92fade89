/*
 * Turns the ordered events of a frame into held states, one-frame edges and a queue of pointer
 * events. begin_frame() has to come before the frame's apply() calls, since it wipes what may last
 * only one frame and drops touches and pads that ended in the previous one. Mouse, touch, wheel
 * and click events both go through apply() and leave an entry in pointer_events_ in the order they
 * came. The const queries at the end store nothing: they merge keys, pads and scripted values each
 * time they are asked.
 */
#include "engine/input/input_state.hpp"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Event codes index fixed-size arrays, so each coded case checks its range here before it touches
// one.
bool valid_code(int code, int count) { return code >= 0 && code < count; }

// Picks the deflection of largest size; the earlier one wins a tie.
void keep_larger(float& best, float v) {
  if (std::fabs(v) > std::fabs(best)) best = v;
}

}  // namespace

void ButtonState::down() {
  // A second down while held is an auto-repeat or a duplicate: no new edge.
  if (held) return;
  // The released edge is left alone: up and then down in one frame ends with held, pressed and
  // released all true.
  held = true;
  pressed = true;
}

void ButtonState::up() {
  // An up without a down makes no edge, so the real key-up that follows a focus loss is not seen
  // as a second release.
  if (!held) return;
  held = false;
  released = true;
}

void InputState::begin_frame() {
  for (auto& k : keys_) k.clear_edges();
  for (auto& b : mouse_) b.clear_edges();
  wheel_ = {};
  pointer_events_.clear();
  // A touch stays listed as Ended for the whole frame in which it lifted, so readers can see it
  // end; it goes only now.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.delta = {};
  }
  // Likewise an unplugged pad survives one frame, which lets its released edges be read.
  std::erase_if(pads_, [](const PadState& p) { return !p.connected; });
  for (auto& p : pads_)
    for (auto& b : p.buttons) b.clear_edges();
}

// The pointer leads into pads_ and is good only until that vector next grows or shrinks.
PadState* InputState::pad(int id, bool create) {
  for (auto& p : pads_)
    if (p.id == id) return &p;
  if (!create) return nullptr;
  pads_.push_back(PadState{id});
  return &pads_.back();
}

Touch* InputState::touch(int id) {
  for (auto& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

void InputState::release_all_keys() {
  for (auto& k : keys_) k.up();
  for (int b = 0; b < kMouseButtonCount; ++b) {
    // held must be read before up() clears it; only buttons that were really down queue an Up
    // event.
    if (mouse_[b].held)
      pointer(PointerEvent::Kind::Up, kMousePointerId, mouse_pos_, static_cast<MouseButton>(b));
    mouse_[b].up();
  }
}

void InputState::pointer(PointerEvent::Kind kind, int id, Vec2 pos, MouseButton b) {
  PointerEvent e;
  e.kind = kind;
  e.pointer = id;
  e.button = b;
  e.position = pos;
  pointer_events_.push_back(std::move(e));
}

void InputState::apply(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::KeyDown:
      // Code 0 is Key::None, which can never be held.
      if (valid_code(e.code, kKeyCount) && e.code != 0) keys_[e.code].down();
      last_device_ = InputDevice::Keyboard;
      break;
    case T::KeyUp:
      if (valid_code(e.code, kKeyCount) && e.code != 0) keys_[e.code].up();
      break;
    case T::AxisSet:
      // begin_frame() does not reset this value, so it carries over from frame to frame.
      if (valid_code(e.code, kAxisCount)) scripted_axes_[e.code] = std::clamp(e.value, -1.0f, 1.0f);
      break;
    case T::MouseMove:
      mouse_pos_ = e.position;
      pointer(PointerEvent::Kind::Move, kMousePointerId, mouse_pos_);
      break;
    case T::MouseDown:
    case T::MouseUp: {
      if (!valid_code(e.code, kMouseButtonCount)) break;
      ButtonState& b = mouse_[e.code];
      bool down = e.type == T::MouseDown;
      if (b.held == down) break;  // no change, no pointer event
      down ? b.down() : b.up();
      if (down) last_device_ = InputDevice::Keyboard;
      pointer(down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, kMousePointerId, mouse_pos_,
              static_cast<MouseButton>(e.code));
      break;
    }
    case T::Wheel: {
      // Scrolls add up in wheel_ while each keeps its own event: two steps of 1 give a wheel of 2
      // and two Scroll events of 1.
      wheel_ += e.position;
      PointerEvent p;
      p.kind = PointerEvent::Kind::Scroll;
      p.position = mouse_pos_;
      p.scroll = e.position;
      pointer_events_.push_back(std::move(p));
      break;
    }
    case T::TouchDown: {
      Touch* t = touch(e.id);
      if (t && t->phase != TouchPhase::Ended) {
        // Down for a finger already down: treat it as a move.
        apply(InputEvent::touch_move(e.id, e.position));
        break;
      }
      // The finger lifted and came down again within one frame. The ended entry gives way to a new
      // one at the back, which keeps ids unique; t dangles from here on.
      if (t) std::erase_if(touches_, [&](const Touch& x) { return x.id == e.id; });
      touches_.push_back(Touch{e.id, e.position, {}, TouchPhase::Began});
      last_device_ = InputDevice::Touch;
      pointer(PointerEvent::Kind::Down, e.id, e.position);
      break;
    }
    case T::TouchMove: {
      Touch* t = touch(e.id);
      if (!t || t->phase == TouchPhase::Ended) break;
      // Several moves in a frame add up: x going 10, 14, 20 gives a delta of 10.
      t->delta += e.position - t->position;
      t->position = e.position;
      // Began holds for the whole first frame, or a touch that moves at once would hide its start
      // from readers of the phase.
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      pointer(PointerEvent::Kind::Move, e.id, e.position);
      break;
    }
    case T::TouchUp: {
      Touch* t = touch(e.id);
      if (!t || t->phase == TouchPhase::Ended) break;
      t->phase = TouchPhase::Ended;
      // The Up event uses the last known position, not one from the event.
      pointer(PointerEvent::Kind::Up, e.id, t->position);
      break;
    }
    case T::PadAdded:
      // A pad that returns in the frame it was unplugged gets its old entry back, and connected
      // keeps begin_frame() from dropping it.
      pad(e.id, true)->connected = true;
      break;
    case T::PadRemoved:
      if (PadState* p = pad(e.id, false)) {
        // Buttons held at unplugging go up now, so nothing stays stuck.
        for (auto& b : p->buttons) b.up();
        p->axes = {};
        p->connected = false;
      }
      break;
    case T::PadButtonDown:
    case T::PadButtonUp: {
      if (!valid_code(e.code, kPadButtonCount)) break;
      // Input from an unknown pad creates it, so a script may press buttons without pad_connect.
      PadState* p = pad(e.id, true);
      p->connected = true;
      e.type == T::PadButtonDown ? p->buttons[e.code].down() : p->buttons[e.code].up();
      if (e.type == T::PadButtonDown) last_device_ = InputDevice::Pad;
      break;
    }
    case T::PadAxisMove: {
      if (!valid_code(e.code, kPadAxisCount)) break;
      PadState* p = pad(e.id, true);
      p->connected = true;
      // Relies on the triggers being the last values of PadAxis. A trigger at -0.5 is stored as 0,
      // a stick at -0.5 stays.
      float lo = e.code >= static_cast<int>(PadAxis::LeftTrigger) ? 0.0f : -1.0f;
      p->axes[e.code] = std::clamp(e.value, lo, 1.0f);
      if (std::abs(p->axes[e.code]) > dead_zone_) last_device_ = InputDevice::Pad;
      break;
    }
    case T::Click: {
      PointerEvent p;
      p.kind = PointerEvent::Kind::Click;
      p.path = e.path;
      pointer_events_.push_back(std::move(p));
      break;
    }
    case T::FocusLost:
      release_all_keys();
      break;
    case T::Quit:
    case T::App:
      break;  // the input system acts on them; they change no input state
  }
}

// The flags are merged one by one, so held and released can both be true when one pad lets go
// while another still holds.
ButtonState InputState::pad_button(PadButton b) const {
  ButtonState out;
  for (const auto& p : pads_) {
    const ButtonState& s = p.buttons[static_cast<int>(b)];
    out.held = out.held || s.held;
    out.pressed = out.pressed || s.pressed;
    out.released = out.released || s.released;
  }
  return out;
}

// No dead zone is applied here. Pads at 0.3 and -0.7 give -0.7.
float InputState::pad_axis(PadAxis a) const {
  float best = 0;
  for (const auto& p : pads_) keep_larger(best, p.axes[static_cast<int>(a)]);
  return best;
}

float InputState::axis_raw(Axis a) const {
  bool horizontal = a == Axis::Horizontal;
  auto held = [&](Key k) { return keys_[index(k)].held; };
  bool plus = horizontal ? held(Key::D) || held(Key::Right) : held(Key::W) || held(Key::Up);
  bool minus = horizontal ? held(Key::A) || held(Key::Left) : held(Key::S) || held(Key::Down);
  // Opposite keys cancel out: D and A together give 0, and a pad or scripted value can then
  // decide.
  float best = static_cast<float>(plus) - static_cast<float>(minus);

  for (const auto& p : pads_) {
    auto button = [&](PadButton b) { return p.buttons[static_cast<int>(b)].held; };
    float dpad = horizontal
                     ? float(button(PadButton::DpadRight)) - float(button(PadButton::DpadLeft))
                     : float(button(PadButton::DpadUp)) - float(button(PadButton::DpadDown));
    keep_larger(best, dpad);
    // Radial dead zone, so a diagonal push keeps its direction.
    Vec2 stick{p.axes[static_cast<int>(PadAxis::LeftX)], p.axes[static_cast<int>(PadAxis::LeftY)]};
    float len = stick.length();
    // The test for len > 0 matters when the dead zone is 0: a centred stick would otherwise divide
    // by zero below.
    if (len > dead_zone_ && len > 0) {
      // With a dead zone of 0.2, a stick at (0.6, 0) gives (0.6 - 0.2) / 0.8 = 0.5. The cap at 1
      // is for corners such as (1, 1), whose length is about 1.41.
      float scaled = std::min(1.0f, (len - dead_zone_) / (1.0f - dead_zone_));
      keep_larger(best, (horizontal ? stick.x : stick.y) / len * scaled);
    }
  }
  keep_larger(best, scripted_axes_[static_cast<int>(a)]);
  return best;
}

}  // namespace eng
