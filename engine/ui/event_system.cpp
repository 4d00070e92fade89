/*
 * Routes queued pointer events to UI widgets and turns the laid-out canvases into draw items. A
 * press hit-tests the layout and records the widget as the pointer's owner; later moves and the
 * release go to that owner alone. Layout is lazy: dirty_ marks it stale, layout() rebuilds it, and
 * each widget callback marks it again. Node indices therefore hold only until the next rebuild and
 * must be looked up afresh after a callback.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>

#include "engine/core/guard.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_element.hpp"

namespace eng {
namespace {

std::string path_of(const GameObject& go) {
  std::string p = go.name();
  for (const Transform* t = go.transform().parent(); t; t = t->parent())
    p = t->game_object().name() + "/" + p;
  return p;
}

}  // namespace

EventSystem::EventSystem(World& world, Vec2 screen_px) : world_(world), screen_(screen_px) {}

void EventSystem::on_scene_unloaded() {
  // No cancel is sent. A later move or release for a cleared id finds no pointer and is ignored.
  pointers_.clear();  // their widgets are gone
  dirty_ = true;
}

void EventSystem::set_screen_size(Vec2 px) {
  if (px == screen_) return;
  screen_ = px;
  dirty_ = true;
}

float EventSystem::scale() const { return canvas_scale(screen_); }
Vec2 EventSystem::canvas_size() const { return eng::canvas_size(screen_); }

Vec2 EventSystem::to_canvas(Vec2 px) const {
  float s = scale();
  // In a 960x540 window the scale is 0.5, so pixel (480, 135) becomes canvas point (960, 1080 -
  // 270 = 810).
  return {px.x / s, canvas_size().y - px.y / s};
}

Vec2 EventSystem::to_window(Vec2 c) const {
  float s = scale();
  return {c.x * s, (canvas_size().y - c.y) * s};
}

const UiLayout& EventSystem::layout() {
  if (dirty_) {
    layout_.build(world_, canvas_size());
    dirty_ = false;
  }
  return layout_;
}

std::optional<Rect> EventSystem::rect_of(const GameObject& go) {
  // Element changes made outside this class do not set dirty_, so a rebuild is forced to get the
  // current rect.
  dirty_ = true;
  int n = layout().find(&go);
  if (n < 0) return std::nullopt;
  return layout_.nodes()[n].rect;
}

std::optional<Vec2> EventSystem::window_point_of(const std::string& path) {
  GameObject* go = world_.find_by_path(path);
  if (!go) return std::nullopt;
  std::optional<Rect> r = rect_of(*go);
  if (!r) return std::nullopt;
  return to_window({r->x + r->w * 0.5f, r->y + r->h * 0.5f});
}

bool EventSystem::click(const std::string& path) {
  std::optional<Vec2> at = window_point_of(path);
  if (!at) {
    Log::warning("ui click " + path + ": no such element on a shown canvas");
    return false;
  }
  // Say so when something else would take it: scripts then fail readably.
  const UiLayout& l = layout();
  // The element may be a label inside a button, so the widgets that would handle the pointer are
  // compared, not the nodes hit.
  int want = l.handler_node(l.find(world_.find_by_path(path)));
  int got = handler_at(to_canvas(*at));
  if (got != want) {
    std::string other = got >= 0 ? path_of(*l.nodes()[got].object) : "nothing";
    int top = l.hit(to_canvas(*at));
    if (got < 0 && top >= 0) other = path_of(*l.nodes()[top].object) + " (no widget)";
    Log::warning("ui click " + path + ": lands on " + other);
  }
  // Queued even after the warning, so the press goes wherever the hit test sends it. True means
  // queued, not that the element was clicked.
  push({UiPointerEvent::kScript, PointerPhase::Down, *at, {}});
  push({UiPointerEvent::kScript, PointerPhase::Up, *at, {}});
  return true;
}

bool EventSystem::is_down(int pointer) const {
  for (const Pointer& p : pointers_)
    if (p.id == pointer) return true;
  return false;
}

std::optional<Vec2> EventSystem::pointer_position(int pointer) const {
  for (const Pointer& p : pointers_)
    if (p.id == pointer) return p.position;
  return std::nullopt;
}

// ---------------------------------------------------------------- dispatch

void EventSystem::dispatch() {
  dirty_ = true;  // things moved since the last frame
  // Owners hidden or disabled since the last frame get their cancel before any new event is
  // handled.
  drop_lost_owners();
  std::vector<UiPointerEvent> events;
  events.swap(queue_);  // clicks queued by callbacks wait for the next frame
  for (const UiPointerEvent& e : events) handle(e);
}

template <class F>
void EventSystem::call(UiElement* widget, const char* what, F&& f) {
  guarded(std::string(widget->type_name()) + "." + what, f);
  dirty_ = true;  // callbacks may show, hide or move anything
}

EventSystem::Pointer* EventSystem::find_pointer(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

int EventSystem::handler_at(Vec2 p) {
  const UiLayout& l = layout();
  int top = l.hit(p);
  // -1 covers both empty space and an element that swallows the pointer with no widget to take it.
  return top < 0 ? -1 : l.handler_node(top);
}

// Finds the owner's node in the current layout, or -1 once the widget is gone, inactive, not laid
// out or no longer its node's handler. The Ref is tested first because ptr.widget dangles when the
// owner dies.
int EventSystem::owner_node(const Pointer& ptr) {
  Component* c = ptr.owner.get();
  if (!c || !c->is_active_and_enabled()) return -1;
  const UiLayout& l = layout();
  int n = l.find(&c->game_object());
  return n >= 0 && l.nodes()[n].handler == ptr.widget ? n : -1;
}

// A destroyed owner gets no call. The Pointer itself stays in the list, so its id still counts as
// down and its position is still tracked, just without a widget.
void EventSystem::lose(Pointer& ptr) {
  if (ptr.owner) {
    UiElement* w = ptr.widget;
    call(w, "on_pointer_cancel", [w] { w->on_pointer_cancel(); });
  }
  ptr.owner.reset();
  ptr.widget = nullptr;
}

void EventSystem::drop_lost_owners() {
  for (Pointer& p : pointers_)
    if (p.owner && owner_node(p) < 0) lose(p);
}

// Reads layout_ directly without rebuilding, so node must be an index into the layout as it
// stands.
PointerData EventSystem::data_for(const Pointer& ptr, int node, bool over, Vec2 delta) const {
  const UiNode& n = layout_.nodes()[node];
  PointerData d;
  d.pointer = ptr.id;
  d.position = ptr.position;
  d.press_position = ptr.press;
  d.delta = delta;
  d.rect = n.rect;
  d.scale = n.xform.scale;
  d.over = over;
  d.group_interactable = n.interactable;
  return d;
}

void EventSystem::handle(const UiPointerEvent& e) {
  Vec2 p = to_canvas(e.position);
  if (e.phase == PointerPhase::Wheel) return scroll(p, e.wheel);
  if (e.phase == PointerPhase::Down) return press(e.pointer, p);
  Pointer* ptr = find_pointer(e.pointer);
  if (!ptr) return;  // never seen going down (pressed before a scene load)
  Vec2 delta = p - ptr->position;
  ptr->position = p;
  int own = ptr->owner ? owner_node(*ptr) : -1;
  // The widget can vanish through a callback earlier in the same batch. own stays -1, so neither a
  // drag nor a release follows the cancel.
  if (ptr->owner && own < 0) lose(*ptr);
  if (own >= 0) {
    // Both sides are handler nodes, so a release on a button's label still counts as over the
    // button.
    bool over = handler_at(p) == own;
    // handler_at may have laid out again, but owner_node's index still holds:
    // nothing ran in between.
    PointerData d = data_for(*ptr, own, over, delta);
    UiElement* w = ptr->widget;
    if (e.phase == PointerPhase::Move)
      call(w, "on_drag", [w, &d] { w->on_drag(d); });
    else
      call(w, "on_pointer_up", [w, &d] { w->on_pointer_up(d); });
  }
  if (e.phase == PointerPhase::Up) {
    // Removed by id and not through ptr, since the callback has run in between. Pointers without
    // an owner are dropped here too.
    pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                   [&](const Pointer& q) { return q.id == e.pointer; }),
                    pointers_.end());
  }
}

void EventSystem::press(int id, Vec2 p) {
  if (Pointer* old = find_pointer(id)) {
    // Its release never came (focus loss): end it before the new press.
    lose(*old);
    pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                   [&](const Pointer& q) { return q.id == id; }),
                    pointers_.end());
  }
  // A press that hits nothing is stored as well, with no owner, so is_down reports it until the
  // release.
  Pointer ptr{id, p, p, {}, nullptr};
  int h = handler_at(p);
  if (h >= 0) {
    ptr.widget = layout_.nodes()[h].handler;
    ptr.owner.reset(ptr.widget);
  }
  // Stored before the callback runs, so is_down and pointer_position already answer for this
  // pointer inside on_pointer_down.
  pointers_.push_back(ptr);
  if (h < 0) return;
  PointerData d = data_for(ptr, h, true, {});
  UiElement* w = ptr.widget;
  call(w, "on_pointer_down", [w, &d] { w->on_pointer_down(d); });
}

void EventSystem::scroll(Vec2 p, Vec2 wheel) {
  const UiLayout& l = layout();
  int n = l.hit(p);
  // Climbs from the topmost hit to the first handler that wants scrolling, so the wheel over a
  // plain button inside a scrolling list reaches the list.
  while (n >= 0 && !(l.nodes()[n].handler && l.nodes()[n].handler->wants_scroll()))
    n = l.nodes()[n].parent;
  if (n < 0) return;
  // A temporary that only feeds data_for; the wheel never takes ownership of a pointer.
  Pointer ptr{UiPointerEvent::kMouse, p, p, {}, l.nodes()[n].handler};
  PointerData d = data_for(ptr, n, true, {});
  d.wheel = wheel;
  UiElement* w = ptr.widget;
  call(w, "on_scroll", [w, &d] { w->on_scroll(d); });
}

// ---------------------------------------------------------------- drawing

const std::vector<DrawItem>& EventSystem::build_draw_items() {
  dirty_ = true;
  const UiLayout& l = layout();
  UiDrawContext ctx(items_, backend_, canvas_size().y, scale());
  for (const UiNode& n : l.nodes()) {
    ctx.sorting_layer = n.sorting_layer;
    // A node's graphics are one contiguous run in the layout's graphics list.
    for (int i = 0; i < n.graphic_count; ++i) {
      Graphic* g = l.graphics()[n.first_graphic + i];
      guarded("Ui.build", [&] { g->build(ctx, n); });
    }
  }
  // Drops the items left over from an earlier build that had more of them.
  ctx.finish();
  return items_;
}

void link_ui_components();  // ui_components.cpp

EventSystem& install_ui(World& world, Vec2 screen_px) {
  link_ui_components();
  auto system = std::make_unique<EventSystem>(world, screen_px);
  EventSystem& es = *system;
  world.add_subsystem(std::move(system));
  // Moving the unique_ptr leaves the object where it is, so es stays valid for the hook after the
  // world takes ownership.
  world.set_ui_hook([&es] { es.dispatch(); });
  return es;
}

}  // namespace eng
