#pragma once
// Adds the platform's subsystems to an engine: the window (when not
// headless) and, as they are built, input, physics, rendering and audio.
namespace eng {
class Engine;
// False when the platform cannot start (the reason is logged).
bool install_platform(Engine& engine);
}  // namespace eng
