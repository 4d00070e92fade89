#pragma once
// One frame's layout of every shown canvas: the elements in drawing order
// (depth first, parents before children, earlier siblings first), each with
// its rect on the canvas and what the alpha groups above it say. Later
// elements are on top, so hit tests walk the list backwards.
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

class Canvas;
class GameObject;
class Graphic;
class UiElement;
class World;

// Maps an element's own space to canvas units: scale, then offset.
struct UiXform {
  Vec2 scale{1, 1};
  Vec2 offset;
  Vec2 apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
};

struct UiNode {
  GameObject* object = nullptr;
  int parent = -1;               // index of the parent's node; -1 for a canvas root
  int sorting_layer = 0;         // the canvas's sort order
  Rect local;                    // in its own space (before its own scale)
  UiXform xform;                 // its own space to the canvas
  Rect rect;                     // on the canvas (y up)
  float alpha = 1;               // product of the alpha groups on and above it
  bool interactable = true;      // every alpha group on and above it allows interaction
  bool blocks = true;            // every alpha group on and above it lets pointers stop here
  bool takes_pointer = false;    // a raycast graphic or a pointer widget is on it
  UiElement* handler = nullptr;  // its first enabled pointer widget
  int first_graphic = 0, graphic_count = 0;  // into UiLayout::graphics()
};

class UiLayout {
 public:
  // Lays out the shown canvases of world on a canvas of the given size.
  void build(const World& world, Vec2 canvas_size);
  const std::vector<UiNode>& nodes() const { return nodes_; }
  const std::vector<Graphic*>& graphics() const { return graphics_; }

  // The topmost node under p (canvas units) that takes pointers, or -1.
  int hit(Vec2 p) const;
  // The node at or above i whose pointer widget handles what reaches i, or -1.
  int handler_node(int i) const;
  // The node of an object, or -1 when it is not shown.
  int find(const GameObject* go) const;

 private:
  // shift: added to the anchored position (a stacking parent's row offset).
  void visit(GameObject& go, int parent, Vec2 shift = {});
  std::vector<UiNode> nodes_;
  std::vector<Graphic*> graphics_;
  Vec2 canvas_size_;       // of the canvas being visited
  int sorting_layer_ = 0;  // of the canvas being visited
};

}  // namespace eng
