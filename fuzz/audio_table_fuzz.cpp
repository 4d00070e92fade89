// Fuzz target: the audio table.
// Anything but a clean result or a load error is a finding.
#include <cstdlib>
#include <exception>
#include <string>

#include "game/audio/Audio_records.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  try {
    auto t = Audio_Data_Table::parse_text("fuzz.json", fuzz::as_text(data, size));
    if (t) t->find(Audio_Type::SFX, "x");
  } catch (const std::exception&) {
  }
  return 0;
}
