// Fuzz target: the save file, as text and as the file the save manager reads
// at start-up. A record that loads must write back to text that loads as the
// same record.
#include <cmath>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.hpp"
#include "game/core/Archidata_system.hpp"

namespace {

bool same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

void check_round_trip(const AchiveData& d) {
  AchiveData back;
  std::string error;
  if (!from_save_text(to_save_text(d), back, error)) std::abort();
  if (back.achievements != d.achievements) std::abort();
  // A volume JSON cannot hold is written as the default.
  for (auto [was, is] : {std::pair{d.Bgm_Volume, back.Bgm_Volume}, std::pair{d.Sxf_Volume, back.Sxf_Volume}})
    if (std::isfinite(was) ? !same(was, is) : is != 1.0f) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  AchiveData d;
  std::string error;
  if (from_save_text(fuzz::as_text(data, size), d, error)) check_round_trip(d);
  fuzz::write_scratch("AchiveData", data, size);
  if (auto loaded = Archidata_system::Load<AchiveData>("AchiveData")) check_round_trip(*loaded);
  return 0;
}
