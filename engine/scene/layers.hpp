#pragma once
// The project's named layers (at most 16, one physics category bit each).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

class Layers {
 public:
  static constexpr int kMax = 16;
  // -1 when the name is unknown.
  static int name_to_layer(std::string_view name);
  static const std::string& layer_to_name(int layer);
  // Bit mask of the named layers; unknown names add nothing.
  static uint32_t mask(std::initializer_list<std::string_view> names);
  static void set_names(const std::array<std::string, kMax>& names);
  static void reset();  // back to the built-in "Default" and "Ignore Raycast"

 private:
  static std::array<std::string, kMax>& table();
};

}  // namespace eng
