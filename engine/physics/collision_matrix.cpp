/*
 * Turns rows of layer names from JSON into a symmetric table of bits. Loading reads the text and
 * hands it to parse, which collects the rows exactly as written, checks that both directions agree
 * and fills an empty matrix through set. Any failure throws before a matrix is returned, so a
 * caller never receives a half-read one.
 */
#include "engine/physics/collision_matrix.hpp"

#include "engine/io/content_files.hpp"
#include "engine/io/json_read.hpp"

namespace eng {

CollisionMatrix CollisionMatrix::none() {
  CollisionMatrix m;
  m.rows_.fill(0);
  return m;
}

void CollisionMatrix::set(int a, int b, bool on) {
  // Layers out of range are ignored without an error.
  if (a < 0 || b < 0 || a >= Layers::kMax || b >= Layers::kMax) return;
  auto bit = [on](uint16_t& row, int i) {
    row = on ? static_cast<uint16_t>(row | (1u << i)) : static_cast<uint16_t>(row & ~(1u << i));
  };
  // Writing both rows keeps the table symmetric: set(2, 5, true) adds 32 to row 2 and 4 to row 5.
  bit(rows_[a], b);
  bit(rows_[b], a);
}

namespace {

CollisionMatrix read_matrix(const nlohmann::json& doc) {
  json_read::check_keys(doc, "", {"collisions", "comment"});
  if (!doc.contains("collisions")) json_read::fail("", "collisions", "missing (an object of layer rows)");
  auto layer_of = [&](const std::string& name, const std::string& where) {
    int l = Layers::name_to_layer(name);
    if (l < 0) json_read::fail(where, {}, "no layer named \"" + name + "\"");
    return l;
  };
  // Rows as written, then checked both ways.
  std::array<uint16_t, Layers::kMax> rows{};
  const nlohmann::json& collisions = json_read::object(doc, "collisions", "");
  for (auto& [name, unused] : collisions.items()) {
    std::string where = "collisions." + name;
    int a = layer_of(name, where);
    const nlohmann::json& list = json_read::list(collisions, name.c_str(), "collisions");
    for (size_t i = 0; i < list.size(); ++i) {
      std::string at = where + "[" + std::to_string(i) + "]";
      rows[a] |= static_cast<uint16_t>(
          1u << layer_of(json_read::to_text(list[i], json_read::failing(at, nullptr)), at));
    }
  }
  auto has = [&rows](int x, int y) { return (uint32_t{rows[x]} & (1u << y)) != 0; };
  CollisionMatrix m = CollisionMatrix::none();
  for (int a = 0; a < Layers::kMax; ++a)
    for (int b = 0; b < Layers::kMax; ++b) {
      bool ab = has(a, b), ba = has(b, a);
      // If only one side lists the other, the error names the row that does: ab true and ba false
      // blames a's row.
      if (ab != ba)
        json_read::fail("collisions." + Layers::layer_to_name(ab ? a : b), {},
                        "lists \"" + Layers::layer_to_name(ab ? b : a) +
                            "\" but not the other way round");
      if (ab) m.set(a, b, true);
    }
  return m;
}

}  // namespace

CollisionMatrix CollisionMatrix::parse(const std::string& text, const std::string& file) {
  try {
    return read_matrix(json_read::parse(text, file));
  } catch (const DataError& e) {
    // Errors from read_matrix give only a place inside the document, so the file name is added
    // here.
    throw e.in_file(file);
  }
}

CollisionMatrix CollisionMatrix::load_file(const std::string& path) {
  return parse(files::read_content(path), path);
}

}  // namespace eng
