#pragma once
// Writes live objects as JSON in the file format: the FieldVisitor side that
// clones objects and serves tools. Private to the scene loaders.
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/scene/prefab.hpp"

namespace eng {
class GameObject;
namespace scene_file {

// The tree under go. Clones keep template fields in prefabs ("$n") and give
// every object its id ("cid"), so references into the copy can be remapped.
nlohmann::json write_tree(GameObject& go, std::vector<PrefabRef>* prefabs, bool with_cid);

}  // namespace scene_file
}  // namespace eng
