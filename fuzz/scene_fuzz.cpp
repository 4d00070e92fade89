// Fuzz target: a scene file, built (no hooks run) and thrown away.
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
  std::string path = fuzz::write_scratch("Fuzz_Scene.json", data, size);
  try {
    for (eng::GameObject* root : eng::build_scene_file(world, path)) world.discard_tree(root);
  } catch (const std::exception&) {
  }
  return 0;
}
