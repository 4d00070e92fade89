#pragma once
// Which layers meet: one row of bits per layer, always symmetric (Box2D only
// makes a contact when each side's mask holds the other's category). Solid
// fixtures take their Box2D filter from it, and the trigger pass gates pairs
// with it.
#include <array>
#include <cstdint>
#include <string>

#include "engine/scene/layers.hpp"

namespace eng {

class CollisionMatrix {
 public:
  // Every layer meets every layer, until data says otherwise.
  CollisionMatrix() { rows_.fill(0xFFFF); }
  static CollisionMatrix none();

  bool collides(int a, int b) const {
    return a >= 0 && b >= 0 && a < Layers::kMax && b < Layers::kMax && ((rows_[a] >> b) & 1u);
  }
  // The layers that layer meets, as Box2D mask bits.
  uint16_t row(int layer) const { return layer >= 0 && layer < Layers::kMax ? rows_[layer] : 0; }
  void set(int a, int b, bool on);  // both ways
  bool operator==(const CollisionMatrix& o) const { return rows_ == o.rows_; }

  // {"collisions": {"Player": ["Bound", ...], ...}} by layer names. A layer
  // not listed meets nothing; rows must agree both ways. Throws DataError
  // naming the file and the offending layer.
  static CollisionMatrix parse(const std::string& json_text, const std::string& file);
  static CollisionMatrix load_file(const std::string& path);

 private:
  std::array<uint16_t, Layers::kMax> rows_;
};

}  // namespace eng
