#pragma once
// Pointers as the UI receives them. The input module turns the mouse's left
// button and every touch finger into these, one pointer id per finger, so a
// thumb on the joystick and another on a button act at once. Mouse events
// that SDL makes up from touches are dropped there, not here.
#include <cstdint>

#include "engine/core/math.hpp"

namespace eng {

enum class PointerPhase : uint8_t { Down, Move, Up, Wheel };

struct UiPointerEvent {
  static constexpr int kMouse = -1;     // the mouse; fingers are 0, 1, ...
  static constexpr int kScript = 1000;  // scripted clicks (EventSystem::click)

  int pointer = kMouse;
  PointerPhase phase = PointerPhase::Down;
  Vec2 position;  // window pixels, origin top left, y down (as SDL reports them)
  Vec2 wheel;     // Wheel only: y > 0 scrolls away from the user
};

// What a widget is told about the pointer it owns. Positions are canvas units
// with y up (see canvas.hpp).
struct PointerData {
  int pointer = UiPointerEvent::kMouse;
  Vec2 position;
  Vec2 press_position;  // where it went down
  Vec2 delta;           // since this pointer's previous event
  Vec2 wheel;
  Rect rect;                       // the widget's rect on the canvas
  Vec2 scale{1, 1};                // canvas units per unit of the widget's own space
  bool over = false;               // the widget is the topmost one under the pointer
  bool group_interactable = true;  // the alpha groups above it allow interaction
};

}  // namespace eng
