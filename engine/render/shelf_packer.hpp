#pragma once
// Packs rectangles into a fixed-size page in rows ("shelves"): each image goes
// on the first shelf that is tall enough and not much taller, or opens a new
// shelf below. Freed space is not reused; pages are dropped whole.
#include <optional>
#include <vector>

namespace eng {

class ShelfPacker {
 public:
  struct Spot {
    int x, y;
  };
  ShelfPacker(int width, int height) : width_(width), height_(height) {}
  // The top-left corner for a w x h rectangle, or nothing when the page is full.
  std::optional<Spot> place(int w, int h);
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  struct Shelf {
    int y, height, used;
  };
  int width_, height_;
  int next_y_ = 0;  // top of the space below the last shelf
  std::vector<Shelf> shelves_;
};

}  // namespace eng
