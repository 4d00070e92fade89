// Fuzz target: an input script, parsed and played out to its last frame.
// Anything but a clean result or a load error is a finding.
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "engine/input/input_event.hpp"
#include "engine/input/input_script.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  try {
    eng::InputScript s = eng::InputScript::parse(fuzz::as_text(data, size), "fuzz.txt");
    std::vector<eng::InputEvent> due;
    if (!s.entries().empty()) s.take_due(s.entries().back().frame, due);
    if (!s.finished()) std::abort();  // every event comes due by the last frame
  } catch (const std::exception&) {
  }
  return 0;
}
