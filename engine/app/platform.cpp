#include "engine/app/platform.hpp"

#include "engine/app/engine.hpp"
#include "engine/render/renderer.hpp"

namespace eng {

bool install_platform(Engine& engine) {
  // The renderer owns the window (or the headless surface), the frame
  // limiter and the fullscreen toggle.
  auto renderer = Renderer::open(engine);
  if (!renderer) return false;
  engine.world().add_subsystem(std::move(renderer));
  return true;
}

}  // namespace eng
