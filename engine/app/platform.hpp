#pragma once
// Adds the platform's subsystems to an engine: the renderer (window or
// headless surface) and, as they are built, input, physics and audio.
namespace eng {
class Engine;
// False when the platform cannot start (the reason is logged).
bool install_platform(Engine& engine);
}  // namespace eng
