#pragma once
// A parsed template as the library keeps it (private to the scene loaders).
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

struct PrefabData {
  std::string name;
  std::string file;     // what errors name
  nlohmann::json root;  // the template's object node
};

}  // namespace eng
