/*
 * Translates between the engine's input codes and the names used in scripts and data files, both
 * ways. Keys, mouse buttons and movement axes use tables indexed by enum value, so each table must
 * keep the order of its enum. Pad names are asked of SDL and converted through the number mapping
 * shared with the SDL input code. A code without a name reads "?".
 */
#include "engine/input/keys.hpp"

#include <SDL.h>

#include <array>
#include <cctype>
#include <string>

#include "engine/input/sdl_input.hpp"

namespace eng {
namespace {

// clang-format off
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Left", "Right", "Up", "Down",
    "Escape", "Space", "Enter", "LeftShift", "RightShift", "Tab", "Backspace",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

// The position is the code: "right" at index 1 is MouseButton::Right.
constexpr std::array<std::string_view, kMouseButtonCount> kMouseNames = {"left", "right", "middle"};
// clang-format on

constexpr std::array<std::string_view, kAxisCount> kAxisNames = {"Horizontal", "Vertical"};

// The casts are needed because std::tolower is undefined for negative values, which a plain char
// above 127 can have.
bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Returns the index of the first match as the enum value: "left" among the keys is found at 37,
// which is Key::Left. Entries before first are never matched.
template <class E, size_t N>
std::optional<E> find_name(const std::array<std::string_view, N>& names, std::string_view name,
                           size_t first = 0) {
  for (size_t i = first; i < N; ++i)
    if (same_ignoring_case(names[i], name)) return static_cast<E>(i);
  return std::nullopt;
}

template <class E, size_t N>
std::string_view name_of(const std::array<std::string_view, N>& names, E e) {
  auto i = static_cast<size_t>(e);
  // Catches Count and anything above it: MouseButton::Count is 3, past the three names, and gives
  // "?".
  return i < N ? names[i] : std::string_view("?");
}

}  // namespace

std::string_view key_name(Key k) { return name_of(kKeyNames, k); }
// "None" is not a key a script can press.
std::optional<Key> key_from_name(std::string_view n) { return find_name<Key>(kKeyNames, n, 1); }

std::string_view mouse_button_name(MouseButton b) { return name_of(kMouseNames, b); }
// The search starts at 0 because Left is a real button, unlike Key::None.
std::optional<MouseButton> mouse_button_from_name(std::string_view n) {
  return find_name<MouseButton>(kMouseNames, n);
}

// Gamepad names are SDL's own (its mapping files use them), looked up in SDL
// and mapped through the one table of SDL's numbers to ours.
std::string_view pad_button_name(PadButton b) {
  // Searches the SDL-to-engine mapping backwards, so no second table has to be kept in step with
  // it.
  for (int i = 0; i < SDL_CONTROLLER_BUTTON_MAX; ++i)
    if (pad_button_from_sdl(i) == b)
      return SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(i));
  return "?";
}
std::optional<PadButton> pad_button_from_name(std::string_view n) {
  if (n.find('\0') != std::string_view::npos) return std::nullopt;  // SDL would stop there
  // The copy adds the terminating zero that SDL needs and a string_view may lack. For an unknown
  // name SDL returns its invalid value, -1, which pad_button_from_sdl has to turn down.
  return pad_button_from_sdl(SDL_GameControllerGetButtonFromString(std::string(n).c_str()));
}

std::string_view pad_axis_name(PadAxis a) {
  for (int i = 0; i < SDL_CONTROLLER_AXIS_MAX; ++i)
    if (pad_axis_from_sdl(i) == a)
      return SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(i));
  return "?";
}
std::optional<PadAxis> pad_axis_from_name(std::string_view n) {
  // SDL also reads "+leftx" and "-leftx" (half axes in its mapping strings): not names here.
  if (!n.empty() && (n[0] == '+' || n[0] == '-')) return std::nullopt;
  // A name such as "leftx" followed by a zero byte and more text would otherwise pass as "leftx".
  if (n.find('\0') != std::string_view::npos) return std::nullopt;
  return pad_axis_from_sdl(SDL_GameControllerGetAxisFromString(std::string(n).c_str()));
}

std::string_view axis_name(Axis a) { return name_of(kAxisNames, a); }
std::optional<Axis> axis_from_name(std::string_view n) { return find_name<Axis>(kAxisNames, n); }

}  // namespace eng
