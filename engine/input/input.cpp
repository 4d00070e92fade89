/*
 * Answers the game's input questions from the input system that is current at the moment of the
 * call. Plain queries read its state through state(), and named actions go through action(), which
 * merges all their bindings into one button. Nothing is cached here, so a query follows whichever
 * system is running. With none running, reads fall back to an empty state and injected events are
 * dropped with a warning.
 */
#include "engine/input/input.hpp"

#include "engine/core/log.hpp"
#include "engine/input/input_system.hpp"

namespace eng {
namespace {

const InputState& state() {
  // Static, so that references handed out from it, such as the one touches() returns, stay valid
  // after the call.
  static const InputState empty;  // answers "nothing" when no input system runs
  InputSystem* s = InputSystem::current();
  return s ? s->state() : empty;
}

// The action's combined button, or nullopt (with one warning) when unknown.
std::optional<ButtonState> action(std::string_view name) {
  InputSystem* s = InputSystem::current();
  // No warning here: without a system there is no action list to check the name against.
  if (!s) return std::nullopt;
  const ActionMap::Action* a = s->actions().find(name);
  if (!a) {
    s->warn_unknown("no action \"" + std::string(name) + "\" in input.json");
    return std::nullopt;
  }
  ButtonState out;
  // Each flag is merged on its own. With J already held and pad button x going down this frame,
  // the action reads both held and pressed. Likewise, letting go of x while J stays down reads
  // released and held together.
  auto add = [&](const ButtonState& b) {
    out.held = out.held || b.held;
    out.pressed = out.pressed || b.pressed;
    out.released = out.released || b.released;
  };
  for (Key k : a->keys) add(s->state().key(k));
  for (PadButton b : a->pad) add(s->state().pad_button(b));
  return out;
}

}  // namespace

bool Input::get_key(Key k) { return state().key(k).held; }
bool Input::get_key_down(Key k) { return state().key(k).pressed; }
bool Input::get_key_up(Key k) { return state().key(k).released; }

float Input::get_axis_raw(Axis a) { return state().axis_raw(a); }

float Input::get_axis_raw(std::string_view name) {
  // An unknown name falls through to the warning and gives 0, the same as an axis at rest.
  if (auto a = axis_from_name(name)) return state().axis_raw(*a);
  if (InputSystem* s = InputSystem::current())
    s->warn_unknown("no axis \"" + std::string(name) + "\" (Horizontal or Vertical)");
  return 0;
}

bool Input::get_action(std::string_view name) {
  auto b = action(name);
  // An unknown action, or no input system, gives an empty optional, which reads as false.
  return b && b->held;
}
bool Input::get_action_pressed(std::string_view name) {
  auto b = action(name);
  return b && b->pressed;
}
bool Input::get_action_released(std::string_view name) {
  auto b = action(name);
  return b && b->released;
}

Vec2 Input::mouse_position() { return state().mouse_position(); }
bool Input::mouse_button(MouseButton b) { return state().mouse_button(b).held; }
bool Input::mouse_button_down(MouseButton b) { return state().mouse_button(b).pressed; }
bool Input::mouse_button_up(MouseButton b) { return state().mouse_button(b).released; }
Vec2 Input::mouse_scroll_delta() { return state().wheel(); }

const std::vector<Touch>& Input::touches() { return state().touches(); }

int Input::pad_count() {
  int n = 0;
  // The list can hold pads that are not connected, so its size is not the answer.
  for (const auto& p : state().pads()) n += p.connected ? 1 : 0;
  return n;
}
bool Input::pad_button(PadButton b) { return state().pad_button(b).held; }
bool Input::pad_button_down(PadButton b) { return state().pad_button(b).pressed; }
bool Input::pad_button_up(PadButton b) { return state().pad_button(b).released; }
float Input::pad_axis(PadAxis a) { return state().pad_axis(a); }

const std::vector<PointerEvent>& Input::pointer_events() { return state().pointer_events(); }

void Input::inject(InputEvent e) {
  if (InputSystem* s = InputSystem::current())
    s->inject(std::move(e));
  else
    Log::warning("input: an event was injected with no input system running; it is dropped");
}

}  // namespace eng
