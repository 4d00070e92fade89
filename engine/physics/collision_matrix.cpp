#include "engine/physics/collision_matrix.hpp"

#include <nlohmann/json.hpp>

#include "engine/io/files.hpp"
#include "engine/scene/serialize.hpp"

namespace eng {

CollisionMatrix CollisionMatrix::none() {
  CollisionMatrix m;
  m.rows_.fill(0);
  return m;
}

void CollisionMatrix::set(int a, int b, bool on) {
  if (a < 0 || b < 0 || a >= Layers::kMax || b >= Layers::kMax) return;
  auto bit = [on](uint16_t& row, int i) {
    row = on ? static_cast<uint16_t>(row | (1u << i)) : static_cast<uint16_t>(row & ~(1u << i));
  };
  bit(rows_[a], b);
  bit(rows_[b], a);
}

CollisionMatrix CollisionMatrix::parse(const std::string& text, const std::string& file) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) throw DataError(file + ": not valid JSON");
  if (!doc.is_object() || !doc.contains("collisions") || !doc["collisions"].is_object())
    throw DataError(file + ": needs a \"collisions\" object of layer rows");
  auto layer_of = [&](const std::string& name, const std::string& where) {
    int l = Layers::name_to_layer(name);
    if (l < 0) throw DataError(file + ": " + where + ": no layer named \"" + name + "\"");
    return l;
  };
  // Rows as written, then checked both ways.
  std::array<uint16_t, Layers::kMax> rows{};
  for (auto& [name, list] : doc["collisions"].items()) {
    std::string where = "collisions." + name;
    int a = layer_of(name, where);
    if (!list.is_array()) throw DataError(file + ": " + where + ": expected a list of layer names");
    for (auto& other : list) {
      if (!other.is_string()) throw DataError(file + ": " + where + ": expected a layer name");
      rows[a] |= static_cast<uint16_t>(1u << layer_of(other.get<std::string>(), where));
    }
  }
  auto has = [&rows](int x, int y) { return (uint32_t{rows[x]} & (1u << y)) != 0; };
  CollisionMatrix m = none();
  for (int a = 0; a < Layers::kMax; ++a)
    for (int b = 0; b < Layers::kMax; ++b) {
      bool ab = has(a, b), ba = has(b, a);
      if (ab != ba)
        throw DataError(file + ": collisions: \"" + Layers::layer_to_name(ab ? a : b) +
                        "\" lists \"" + Layers::layer_to_name(ab ? b : a) +
                        "\" but not the other way round");
      if (ab) m.set(a, b, true);
    }
  return m;
}

CollisionMatrix CollisionMatrix::load_file(const std::string& path) {
  std::string error;
  auto text = files::read_all(path, &error);
  if (!text) throw DataError(path + ": cannot be read" + (error.empty() ? "" : ": " + error));
  return parse(*text, path);
}

}  // namespace eng
