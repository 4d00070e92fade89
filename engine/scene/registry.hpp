/*
 * Maps type names to factories: a static registrar object adds its entry at start-up through the
 * shared instance, and the scene builder later looks the name up to create the component.
 */
#pragma once
// Component types by the names scene files use. Each component's .cpp file
// registers itself with ENG_REGISTER_COMPONENT(Type).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"

namespace eng {

class ComponentRegistry {
 public:
  struct Entry {
    std::function<std::unique_ptr<Component>()> make;
    uint8_t phases = 0;
  };
  static ComponentRegistry& instance();
  // A second add under the same name replaces the first.
  void add(const std::string& name, Entry e) { entries_[name] = std::move(e); }
  // Null for an unknown name. The pointer stays good while more names are added, since map nodes
  // do not move.
  const Entry* find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
  }
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Entry> entries_;
};

template <class T>
struct ComponentRegistrar {
  ComponentRegistrar() {
    ComponentRegistry::instance().add(
        T::kTypeName, {[] { return std::unique_ptr<Component>(new T()); }, phases_of<T>()});
  }
};

#define ENG_REGISTER_COMPONENT(T) \
  static const ::eng::ComponentRegistrar<T> eng_registrar_##T {}

}  // namespace eng
