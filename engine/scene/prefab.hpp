#pragma once
// Templates ("prefabs"): object trees kept as data outside any scene. They
// never receive callbacks; instantiate() copies them into the world.
#include <memory>
#include <string>

namespace eng {

struct PrefabData;  // parsed and checked template (defined in prefab_data.hpp)

class PrefabRef {
 public:
  PrefabRef() = default;
  PrefabRef(std::string name, std::shared_ptr<const PrefabData> data)
      : name_(std::move(name)), data_(std::move(data)) {}
  const std::string& name() const { return name_; }
  const PrefabData* data() const { return data_.get(); }
  explicit operator bool() const { return data_ != nullptr; }

 private:
  std::string name_;
  std::shared_ptr<const PrefabData> data_;
};

}  // namespace eng
