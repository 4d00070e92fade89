#pragma once
// Adds the platform's subsystems to an engine: input, physics, audio,
// animation, the UI and the renderer (window or headless surface), each set
// up from the engine's run config and hooked to its frame loop. The modules
// know nothing of the engine; this is where they meet it.
#include <memory>

#include "engine/app/run_config.hpp"
#include "engine/render/renderer.hpp"

namespace eng {
class Engine;
// False when the platform cannot start (the reason is logged).
bool install_platform(Engine& engine);
// The renderer the run config asks for, with the engine's wall clock (when
// windowed) and fullscreen toggle taken from it; the caller adds it to the
// world. nullptr when it cannot open (logged).
std::unique_ptr<Renderer> open_renderer(Engine& engine);
std::unique_ptr<Renderer> open_renderer(Engine& engine, RenderSettings settings);
// Whether a run plays through a sound device: not headless, not muted.
bool wants_audio_device(const RunConfig& config);
}  // namespace eng
