#pragma once
// The overrides of a template instance, walked one way for every reader
// (the builder on live objects, the content check on JSON trees):
//   "overrides": { "Man_Control": {...}, "Body/Modle:Animator": {...} }
// "Type" names a component of the instance's root; "Child/Path:Type" one of
// the object found by names from the root. Only loaders' .cpp files include this.
#include <nlohmann/json.hpp>
#include <string>

namespace eng::template_overrides {

// What an entry names.
struct Target {
  std::string child_path;  // empty: the root
  std::string type;
};

inline Target split(const std::string& key) {
  size_t colon = key.rfind(':');
  if (colon == std::string::npos) return {{}, key};
  return {key.substr(0, colon), key.substr(colon + 1)};
}

// The object at path below root: child_named(node, name) gives a direct child
// of that name or null.
template <class Node, class ChildNamed>
Node* object_at(Node& root, const std::string& path, ChildNamed child_named) {
  Node* cur = &root;
  for (size_t start = 0; cur && !path.empty() && start <= path.size();) {
    size_t slash = path.find('/', start);
    size_t end = slash == std::string::npos ? path.size() : slash;
    cur = child_named(*cur, path.substr(start, end - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return cur;
}

// Why an entry cannot be applied.
enum class Miss { no_child, no_component, not_an_object };

// For each entry of an instance's "overrides" object: apply(key, component,
// fields) when it names a component, else miss(key, target, why).
template <class Node, class ChildNamed, class ComponentOf, class Apply, class OnMiss>
void walk(const nlohmann::json& overrides, Node& root, ChildNamed child_named,
          ComponentOf component_of, Apply apply, OnMiss miss) {
  for (auto& [key, fields] : overrides.items()) {
    Target t = split(key);
    Node* object = object_at(root, t.child_path, child_named);
    if (!object) {
      miss(key, t, Miss::no_child);
      continue;
    }
    auto* component = component_of(*object, t.type);
    if (!component) miss(key, t, Miss::no_component);
    else if (!fields.is_object()) miss(key, t, Miss::not_an_object);
    else apply(key, *component, fields);
  }
}

}  // namespace eng::template_overrides
