// Fuzz target: an animator controller file.
// Anything but a clean result or a load error is a finding.
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/anim/animator_controller.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  try {
    eng::AnimatorController::parse(fuzz::as_text(data, size), "fuzz.json");
  } catch (const std::exception&) {
  }
  return 0;
}
