/*
 * Flattens the object trees under the shown canvases into nodes_, each with its rect, scale
 * mapping and inherited alpha and pointer flags. build() orders the root canvases and visit()
 * walks each one depth first, so a parent precedes its children and later nodes count as being on
 * top. The queries at the end search that list, and the indices they return hold only until the
 * next build.
 */
#include "engine/ui/ui_layout.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/alpha_group.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/vertical_layout.hpp"

namespace eng {
namespace {

// A canvas below another shown one is reached by the outer one's walk; making it a root as well
// would list its objects twice.
bool inside_shown_canvas(const Canvas& c) {
  for (const Transform* t = c.transform().parent(); t; t = t->parent())
    if (auto* outer = t->game_object().get_component<Canvas>();
        outer && outer->is_active_and_enabled())
      return true;
  return false;
}

}  // namespace

void UiLayout::build(const World& world, Vec2 canvas_size) {
  nodes_.clear();
  graphics_.clear();
  std::vector<Canvas*> roots;
  for (Canvas* c : Canvas::shown())
    if (&c->game_object().world() == &world && !inside_shown_canvas(*c)) roots.push_back(c);
  // The id breaks ties, so canvases with equal sort_order keep a fixed order.
  std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->sort_order != b->sort_order ? a->sort_order < b->sort_order : a->id() < b->id();
  });
  for (Canvas* c : roots) {
    canvas_size_ = canvas_size;
    sorting_layer_ = c->sort_order;
    visit(c->game_object(), -1);
  }
}

void UiLayout::visit(GameObject& go, int parent, Vec2 shift) {
  // An inactive object adds no node, and its whole subtree is skipped.
  if (!go.active_self()) return;
  // One pass over the components: what this object is to the UI.
  RectTransform* rt = nullptr;
  AlphaGroup* group = nullptr;
  Selectable* selectable = nullptr;
  UiElement* handler = nullptr;
  const VerticalLayout* stack = nullptr;
  bool raycast = false;
  int first_graphic = static_cast<int>(graphics_.size());
  for (auto& c : go.components()) {
    auto* e = dynamic_cast<UiElement*>(c.get());
    if (!e) continue;
    uint8_t roles = e->ui_roles();
    // Taken before the enabled check, so a disabled RectTransform still places its object.
    if (roles & UiElement::kRect) rt = static_cast<RectTransform*>(e);
    if (!e->enabled() || e->destroying()) continue;
    if ((roles & UiElement::kGroup) && !group) group = static_cast<AlphaGroup*>(e);
    if (roles & UiElement::kGraphic) {
      auto* g = static_cast<Graphic*>(e);
      graphics_.push_back(g);
      raycast = raycast || g->raycast_target;
    }
    if ((roles & UiElement::kSelectable) && !selectable) selectable = static_cast<Selectable*>(e);
    if ((roles & UiElement::kPointer) && !handler) handler = e;
    if ((roles & UiElement::kStack) && !stack) stack = static_cast<const VerticalLayout*>(e);
  }

  UiNode n;
  n.object = &go;
  n.parent = parent;
  n.sorting_layer = sorting_layer_;
  n.first_graphic = first_graphic;
  n.graphic_count = static_cast<int>(graphics_.size()) - first_graphic;
  n.handler = handler;
  n.takes_pointer = raycast || handler;
  // A root fills the canvas; its own transform and RectTransform are not applied.
  if (parent < 0) {
    n.local = {0, 0, canvas_size_.x, canvas_size_.y};
  } else {
    const UiNode& p = nodes_[parent];
    n.alpha = p.alpha;
    n.interactable = p.interactable;
    n.blocks = p.blocks;
    n.xform = p.xform;
    n.local = p.local;
  }
  // Alphas multiply down the tree, 0.5 inside 0.5 giving 0.25, while one group that refuses
  // interaction does so for everything below it.
  if (group) {
    n.alpha *= group->alpha;
    n.interactable = n.interactable && group->interactable;
    n.blocks = n.blocks && group->blocks_pointers;
  }
  Vec2 feedback{1, 1};
  // Comes after the group step so that a group on this same object counts too.
  if (selectable) {
    Graphic* own = n.graphic_count > 0 ? graphics_[first_graphic] : nullptr;
    feedback = selectable->apply_feedback(n.interactable, own);
  }
  if (parent >= 0) {
    // Stretch over the parent unless a RectTransform says otherwise.
    Vec2 amin{0, 0}, amax{1, 1}, pivot{0.5f, 0.5f}, size{0, 0};
    if (rt) {
      amin = rt->anchor_min;
      amax = rt->anchor_max;
      pivot = rt->pivot;
      size = rt->size;
    }
    const Transform& t = go.transform();
    Vec3 s3 = t.local_scale();
    Vec2 s{s3.x * feedback.x, s3.y * feedback.y};
    // Until this line n.local holds the parent's rect, copied above.
    n.local = layout_rect(n.local, amin, amax, pivot, size, t.local_position().xy() + shift);
    // Scale about the pivot, in the parent's space, then the parent's mapping.
    Vec2 pc{n.local.x + n.local.w * pivot.x, n.local.y + n.local.h * pivot.y};
    const UiXform& px = nodes_[parent].xform;
    n.xform.scale = {px.scale.x * s.x, px.scale.y * s.y};
    // Chosen so the pivot stays put: with an unscaled parent, pivot at 100 and s = 0.9, the offset
    // is 10 and 100 maps to 90 + 10.
    n.xform.offset = {px.scale.x * pc.x * (1 - s.x) + px.offset.x,
                      px.scale.y * pc.y * (1 - s.y) + px.offset.y};
  }
  Vec2 a = n.xform.apply({n.local.x, n.local.y});
  Vec2 b = n.xform.apply({n.local.x + n.local.w, n.local.y + n.local.h});
  // A negative scale swaps the corners; this keeps width and height positive.
  n.rect = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};

  int index = static_cast<int>(nodes_.size());
  // Pushed before the children, which need this index as parent. Growth can move the nodes, so
  // hold no reference into nodes_ across a visit.
  nodes_.push_back(n);
  if (!stack) {
    for (Transform* ch : go.transform().children()) visit(ch->game_object(), index);
    return;
  }
  // A column: each shown child goes below the ones before it.
  float down = 0;
  for (Transform* ch : go.transform().children()) {
    // The index the child will get, if it adds a node at all; a hidden child takes no space. Rows
    // 30 and 20 high with spacing 5 put the third child 60 down.
    size_t row = nodes_.size();
    visit(ch->game_object(), index, {0, -down});
    // local.h is the height before scaling, so a row shrinking while pressed does not shift the
    // rows below.
    if (nodes_.size() > row) down += nodes_[row].local.h + stack->spacing;
  }
}

int UiLayout::hit(Vec2 p) const {
  // Searched backwards so that the topmost match wins; nodes whose groups do not block let the
  // pointer through.
  for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
    const UiNode& n = nodes_[i];
    if (n.takes_pointer && n.blocks && n.rect.contains(p)) return i;
  }
  return -1;
}

// Climbs to the nearest widget, so a hit on a button's picture reaches the button. Passing -1
// returns -1, as does finding no widget.
int UiLayout::handler_node(int i) const {
  while (i >= 0 && !nodes_[i].handler) i = nodes_[i].parent;
  return i;
}

// Gives -1 for an object the last build did not visit, such as an inactive one.
int UiLayout::find(const GameObject* go) const {
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].object == go) return static_cast<int>(i);
  return -1;
}

}  // namespace eng
