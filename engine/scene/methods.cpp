/*
 * Finds component methods by name and calls them. Entries are grouped by method name, and each
 * group keeps registration order. A call on an object searches its components in order, then runs
 * the stored function on the one that matched.
 */
#include "engine/scene/methods.hpp"

#include <cstring>

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"

namespace eng {

const char* to_string(ArgType t) {
  switch (t) {
    case ArgType::None:
      return "nothing";
    case ArgType::String:
      return "a string";
    case ArgType::Float:
      return "a number";
    case ArgType::Int:
      return "an integer";
    case ArgType::Bool:
      return "true or false";
  }
  return "?";
}

MethodTable& MethodTable::instance() {
  static MethodTable t;  // made on first use, so registration order does not matter
  return t;
}

void MethodTable::add(MethodInfo info) { by_name_[info.name].push_back(std::move(info)); }

// The exact class name is tried over the whole group before any is-a test, so a base registered
// earlier cannot hide a derived class's own entry. The returned pointer leads into the group's
// vector, and adding another method of that name may invalidate it.
const MethodInfo* MethodTable::find(const Component& c, const std::string& name) const {
  auto it = by_name_.find(name);
  if (it == by_name_.end()) return nullptr;
  // The class's own entry first (an override registered again), then its bases'.
  for (const MethodInfo& m : it->second)
    if (std::strcmp(m.type_name.c_str(), c.type_name()) == 0) return &m;
  for (const MethodInfo& m : it->second)
    if (m.accepts(c)) return &m;
  return nullptr;
}

MethodTable::Found MethodTable::find(const GameObject& go, const std::string& name) const {
  for (auto& c : go.components())
    if (const MethodInfo* m = find(*c, name)) return {c.get(), m};
  return {};
}

bool MethodTable::call(GameObject& go, const std::string& name, const CallArg& arg) const {
  Found f = find(go, name);
  if (!f.method) {
    Log::warning("no method \"" + name + "\" on " + go.name());
    return false;
  }
  f.method->call(*f.component, arg);
  return true;
}

}  // namespace eng
