// Fuzz target: a template file: parsed and checked, then built once and thrown away.
// Anything but a clean result or a load error is a finding.
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/scene/serialize.hpp"
#include "engine/scene/world.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::World& world = fuzz::setup();
  try {
    eng::PrefabRef ref = eng::PrefabLibrary::from_json_text("Fuzz", fuzz::as_text(data, size));
    world.discard_tree(eng::build_from_prefab(world, ref, nullptr));
  } catch (const std::exception&) {
  }
  return 0;
}
