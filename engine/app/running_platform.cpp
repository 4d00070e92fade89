/*
 * An Android build answers at compile time; elsewhere the current engine's touch flag is read on
 * each call.
 */
#include "engine/app/running_platform.hpp"

#include "engine/app/engine.hpp"

namespace eng {

RuntimePlatform running_platform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#else
  const Engine* e = Engine::current();
  return e && e->config().touch ? RuntimePlatform::Android : RuntimePlatform::Desktop;
#endif
}

}  // namespace eng
