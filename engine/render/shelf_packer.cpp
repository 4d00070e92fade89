#include "engine/render/shelf_packer.hpp"

namespace eng {

std::optional<ShelfPacker::Spot> ShelfPacker::place(int w, int h) {
  if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
  // A shelf at most a third taller than the image keeps the waste small.
  for (Shelf& s : shelves_) {
    if (h <= s.height && h * 4 >= s.height * 3 && s.used + w <= width_) {
      Spot spot{s.used, s.y};
      s.used += w;
      return spot;
    }
  }
  if (next_y_ + h > height_) return std::nullopt;
  shelves_.push_back({next_y_, h, w});
  Spot spot{0, next_y_};
  next_y_ += h;
  return spot;
}

}  // namespace eng
