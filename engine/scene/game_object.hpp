/*
 * Holds the state of one scene object and the typed lookups over its components and its place in
 * the tree. Components are owned here, and raw pointers are handed out. The lookups use
 * dynamic_cast, so asking for a base class also finds derived components. The end of the file
 * completes RefSlotImpl, whose bodies need the full GameObject that fields.hpp only
 * forward-declares.
 */
#pragma once
// A scene object: a name, a tag, a layer, an own active flag, one transform
// and an ordered list of components.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace eng {

class World;

// Made and owned by the World only (World::create, World::new_object).
class GameObject : public Object {
 public:
  ~GameObject() override;
  // The transform and the components point back to this object, so a copy would hold parts that
  // belong to the original.
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  bool compare_tag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void set_layer(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }

  // The object's own flag; it can be true while an inactive ancestor makes active_in_hierarchy()
  // false.
  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const;
  void set_active(bool on);
  bool persistent() const { return persistent_; }

  template <class T, class... A>
  T* add_component(A&&... args);
  // Adds a component made elsewhere (the loaders use this; hooks wait for activation).
  Component* attach(std::unique_ptr<Component> c, uint8_t phases);

  template <class T>
  T* get_component() const;
  template <class T>
  std::vector<T*> get_components() const;
  template <class T>
  T* get_component_in_parent() const;  // this object, then its ancestors
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Engine side.
  void on_parent_changed();
  void active_self_for_loader(bool on);  // before the object is committed
  bool constructed() const { return constructed_; }
  // Being torn down right now (its components get on_disable/on_destroy).
  bool destroying() const { return destroying_; }

 private:
  friend class World;
  GameObject(World& world, std::string name);
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool persistent_ = false;
  bool constructed_ = false;  // false while a loader is still building it
  bool destroying_ = false;
  bool was_active_ = false;   // effective activity last propagated
  World* world_;
  Transform transform_;
  // Declared last and so destroyed first: the transform, name and world pointer still exist while
  // component destructors run.
  std::vector<std::unique_ptr<Component>> components_;
};

// The phases come from the static type T, which is known here but not in attach(). On a
// constructed object the world is told before this returns. The object keeps ownership of the
// returned pointer.
template <class T, class... A>
T* GameObject::add_component(A&&... args) {
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  T* raw = c.get();
  attach(std::move(c), phases_of<T>());
  return raw;
}

// The first match in list order, or null. Only components_ is searched, whether or not a component
// is enabled.
template <class T>
T* GameObject::get_component() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::get_components() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

// Inactive objects count too; there is no activity check on the way up.
template <class T>
T* GameObject::get_component_in_parent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->game_object().get_component<T>()) return c;
  return nullptr;
}

// Depth first: this object, then each child's whole subtree in order, so a grandchild under the
// first child wins over the second child. An inactive object is skipped, and its descendants then
// fail the same test, since activity depends on every ancestor.
template <class T>
T* GameObject::get_component_in_children(bool include_inactive) const {
  if (include_inactive || active_in_hierarchy())
    if (T* c = get_component<T>()) return c;
  for (Transform* ch : transform_.children())
    if (T* c = ch->game_object().get_component_in_children<T>(include_inactive)) return c;
  return nullptr;
}

namespace detail {

template <class T>
RefSlot::Kind RefSlotImpl<T>::kind() const {
  if constexpr (std::is_same_v<T, GameObject>) return RefSlot::Kind::Object;
  else if constexpr (std::is_same_v<T, Transform>) return RefSlot::Kind::Transform;
  else return RefSlot::Kind::Component;
}

template <class T>
const char* RefSlotImpl<T>::type_name() const {
  if constexpr (std::is_same_v<T, GameObject>) return "GameObject";
  else if constexpr (std::is_same_v<T, Transform>) return "Transform";
  else if constexpr (requires { T::kTypeName; }) return T::kTypeName;
  else return typeid(T).name();
}

// A null object clears the slot and counts as success. A component slot takes the first matching
// component; when there is none, the slot ends up empty and the result is false, so the old target
// is lost either way.
template <class T>
bool RefSlotImpl<T>::set_from(GameObject* go) {
  if (!go) {
    r_.reset();
    return true;
  }
  if constexpr (std::is_same_v<T, GameObject>) {
    r_.reset(go);
    return true;
  } else if constexpr (std::is_same_v<T, Transform>) {
    r_.reset(&go->transform());
    return true;
  } else {
    T* c = go->get_component<T>();
    r_.reset(c);
    return c != nullptr;
  }
}

}  // namespace detail
}  // namespace eng
