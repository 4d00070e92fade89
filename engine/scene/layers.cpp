/*
 * Keeps one process-wide table of layer names, where the index is the layer number and an empty
 * string marks an unnamed slot. Lookups and masks read it; set_names and reset replace it whole.
 */
#include "engine/scene/layers.hpp"

#include <cstdint>

namespace eng {

std::array<std::string, Layers::kMax>& Layers::table() {
  static std::array<std::string, kMax> t = [] {
    std::array<std::string, kMax> a;
    a[0] = "Default";
    a[2] = "Ignore Raycast";
    return a;
  }();
  return t;
}

int Layers::name_to_layer(std::string_view name) {
  // Without this, an empty name would match the first unnamed slot, such as layer 1.
  if (name.empty()) return -1;
  auto& t = table();
  for (int i = 0; i < kMax; ++i)
    if (t[i] == name) return i;
  return -1;
}

const std::string& Layers::layer_to_name(int layer) {
  static const std::string none;
  return layer >= 0 && layer < kMax ? table()[layer] : none;
}

// Layer n sets bit n: "Default" and "Ignore Raycast" at 0 and 2 give 1 | 4 = 5.
uint32_t Layers::mask(std::initializer_list<std::string_view> names) {
  uint32_t m = 0;
  for (auto n : names) {
    int l = name_to_layer(n);
    if (l >= 0) m |= 1u << l;
  }
  return m;
}

void Layers::set_names(const std::array<std::string, kMax>& names) { table() = names; }

void Layers::reset() {
  auto& t = table();
  t = {};
  t[0] = "Default";
  t[2] = "Ignore Raycast";
}

}  // namespace eng
