// The public entry points of scene and template files (serialize.hpp).
#include "engine/io/content_files.hpp"
#include "engine/io/json_read.hpp"
#include "engine/scene/builder.hpp"
#include "engine/scene/field_writer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/prefab_data.hpp"
#include "engine/scene/serialize.hpp"

namespace eng {

using scene_file::Builder;
using json = nlohmann::json;

std::vector<GameObject*> build_scene_file(World& world, const std::string& path) {
  json doc = json_read::parse(files::read_content(path), path);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    throw DataError(path, {}, "objects", "a scene file needs an \"objects\" list");
  for (auto& [k, v] : doc.items())
    if (k != "objects" && k != "comment") throw DataError(path, {}, k, "unknown key");
  Builder b(world);
  // All roots share one id scope, so objects may refer to each other.
  scene_file::Scope& scope = b.file_scope();
  std::vector<GameObject*> roots;
  for (auto& o : doc["objects"]) roots.push_back(b.build_root(o, nullptr, path, &scope));
  b.read_fields();
  b.commit();
  return roots;
}

GameObject* build_from_prefab(World& world, const PrefabRef& prefab, Transform* parent) {
  Builder b(world);
  GameObject* root =
      b.build_root(prefab.data()->root, parent, prefab.data()->file, nullptr, prefab.name());
  b.read_fields();
  b.commit();
  return root;
}

GameObject* clone_object(World& world, GameObject& original, Transform* parent) {
  std::vector<PrefabRef> prefabs;
  json tree = scene_file::write_tree(original, &prefabs, true);
  Builder b(world);
  // Build the structure first so refs into the copy can be remapped.
  GameObject* root = b.build_root(tree, parent, "(copy of " + original.name() + ")");
  b.set_clone_context(&b.clone_ids(), &prefabs);
  b.read_fields();
  b.commit();
  return root;
}

std::string write_object_json(GameObject& go) {
  return scene_file::write_tree(go, nullptr, false).dump(2);
}

}  // namespace eng
