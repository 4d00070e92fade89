#pragma once
// The engine's own codes for keys, mouse buttons, gamepad buttons and axes.
// Game code and input scripts use these, never SDL's, so a script reads the
// same on every platform. Keys are physical positions (scancodes): "A" is
// the key left of S whatever the keyboard layout prints on it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

// clang-format off
enum class Key : uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Left, Right, Up, Down,
  Escape, Space, Enter, LeftShift, RightShift, Tab, Backspace,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};
// clang-format on
inline constexpr int kKeyCount = static_cast<int>(Key::Count);

enum class MouseButton : uint8_t { Left, Right, Middle, Count };
inline constexpr int kMouseButtonCount = static_cast<int>(MouseButton::Count);

// The buttons of a standard (Xbox-style) game controller, by position.
// clang-format off
enum class PadButton : uint8_t {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  Count
};
// clang-format on
inline constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);

// Stick values run from -1 to 1 with y up; triggers from 0 to 1.
enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
inline constexpr int kPadAxisCount = static_cast<int>(PadAxis::Count);

// The two movement axes the game reads by name.
enum class Axis : uint8_t { Horizontal, Vertical, Count };
inline constexpr int kAxisCount = static_cast<int>(Axis::Count);

// Names as scripts and data files write them ("J", "Escape", "F11", "Left").
// Look-ups ignore case; an unknown name gives nullopt.
std::string_view key_name(Key k);
std::optional<Key> key_from_name(std::string_view name);
std::string_view mouse_button_name(MouseButton b);  // "left", "right", "middle"
std::optional<MouseButton> mouse_button_from_name(std::string_view name);
std::string_view pad_button_name(PadButton b);  // SDL's names: "a", "start", "dpleft"
std::optional<PadButton> pad_button_from_name(std::string_view name);
std::string_view pad_axis_name(PadAxis a);  // "leftx", "lefty", ..., "righttrigger"
std::optional<PadAxis> pad_axis_from_name(std::string_view name);
std::string_view axis_name(Axis a);  // "Horizontal", "Vertical"
std::optional<Axis> axis_from_name(std::string_view name);

}  // namespace eng
