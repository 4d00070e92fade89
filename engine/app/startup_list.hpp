#pragma once
// What the first frame of a scene needed (skeleton files, texture images),
// kept in the cache folder, so that the next start can read and decode it on
// worker threads while the scene is being built. A missing, stale or damaged
// list only costs that head start: whatever is needed still loads when asked.
#include <string>
#include <vector>

namespace eng {

struct StartupList {
  std::vector<std::string> skeletons;  // content paths ("skeletons/x.json")
  std::vector<std::string> textures;   // asset paths ("assets/textures/x.png")
};

// The list kept for that scene; empty without a cache folder or a list.
// Only plain relative paths inside the content are taken from it.
StartupList read_startup_list(const std::string& scene);
// Replaces the scene's list (nothing without a cache folder).
void write_startup_list(const std::string& scene, const StartupList& list);

}  // namespace eng
