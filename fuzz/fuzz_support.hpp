#pragma once
// What every fuzz target shares: the game's content folder and layer names,
// an engine with its world (for the scene and template builders), a scratch
// folder, and the libFuzzer entry point each target defines.
#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {
class World;
}

namespace fuzz {

// Sets up once per process and returns the world; quiet log, no window.
eng::World& setup();
// A folder of this process only, made on first use and removed at exit.
const std::string& scratch_dir();
inline std::string as_text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}
// Writes bytes to a file in the scratch folder and returns its path.
std::string write_scratch(const std::string& name, const uint8_t* data, size_t size);

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
