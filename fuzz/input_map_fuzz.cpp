// Fuzz target: the input map (actions, keys, pad buttons).
// Anything but a clean result or a load error is a finding.
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/input/actions.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  try {
    eng::ActionMap m = eng::ActionMap::parse(fuzz::as_text(data, size), "fuzz.json");
    m.find("attack");
  } catch (const std::exception&) {
  }
  return 0;
}
