// Fuzz target: a skeleton file.
// Anything but a clean result or a load error is a finding.
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/anim/skeleton_data.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  try {
    eng::SkeletonData::parse(fuzz::as_text(data, size), "fuzz.json");
  } catch (const std::exception&) {
  }
  return 0;
}
