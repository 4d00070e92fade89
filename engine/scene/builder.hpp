#pragma once
// Builds object trees from scene and template JSON: structure first (objects,
// names, layers, transforms, components), then every component's fields, so
// "@id" references may point forwards. Nothing is committed to the world
// until commit(); a builder that fails discards what it built. Private to the
// scene loaders.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/field_reader.hpp"

namespace eng {

class Component;
class Transform;

namespace scene_file {

class Builder {
 public:
  explicit Builder(World& w) : world_(w) {}
  ~Builder();
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  // Builds one tree; roots of one scene file share a scope so they can refer
  // to each other.
  GameObject* build_root(const json& node, Transform* parent, const std::string& file,
                         Scope* shared = nullptr, const std::string& template_name = {});
  Scope& file_scope() { return new_scope(); }
  // Reads the fields of every component built so far.
  void read_fields();

  void set_clone_context(const std::unordered_map<ObjectId, GameObject*>* map,
                         const std::vector<PrefabRef>* prefabs) {
    clone_map_ = map;
    prefabs_ = prefabs;
  }
  std::unordered_map<ObjectId, GameObject*>& clone_ids() { return clone_ids_; }
  void commit() { committed_ = true; }

 private:
  struct Pending {
    Component* comp;
    const json* node;
    std::string file, path;
    const Scope* scope;
  };
  // Where build() is: the file, the object path and the nesting depth.
  struct At {
    std::string file;
    std::string path;
    int depth = 0;
  };

  Scope& new_scope();
  GameObject* build(const json& node, Transform* parent, Scope& scope, const At& at);
  GameObject* build_object(const json& node, Transform* parent, Scope& scope, const At& at);
  GameObject* build_instance(const json& node, Transform* parent, const std::string& name,
                             const At& at);
  void read_object_props(const json& node, GameObject& go, const At& at);
  void build_components(const json& node, GameObject& go, Scope& scope, const At& at);
  void apply_overrides(const json& node, GameObject& go, Scope& scope, const At& at);

  World& world_;
  std::vector<std::unique_ptr<Scope>> scopes_;
  std::vector<Pending> pending_;
  std::vector<GameObject*> roots_;
  // The templates being expanded, outermost first: one that comes again
  // contains itself, and would otherwise be built until the stack runs out.
  std::vector<std::string> templates_;
  std::unordered_map<ObjectId, GameObject*> clone_ids_;
  const std::unordered_map<ObjectId, GameObject*>* clone_map_ = nullptr;
  const std::vector<PrefabRef>* prefabs_ = nullptr;
  bool committed_ = false;
};

}  // namespace scene_file
}  // namespace eng
