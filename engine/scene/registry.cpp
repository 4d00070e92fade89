#include "engine/scene/registry.hpp"

namespace eng {

ComponentRegistry& ComponentRegistry::instance() {
  static ComponentRegistry r;  // made on first use, so registration order does not matter
  return r;
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  for (auto& [n, e] : entries_) out.push_back(n);
  return out;
}

}  // namespace eng
