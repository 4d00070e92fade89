#pragma once
// The UI's frame work: it lays out the shown canvases, hands the frame's
// pointer events to the widgets, and builds the draw items of the UI pass.
//
// Dispatch runs once per frame in the update phase, right after the input
// reader and before the scene managers (World::set_ui_hook), so a flag a
// button sets is there when the player reads it and is cleared only by the
// reader's next step. It uses no clock, so it works while the game is frozen.
//
// Pointers: the topmost element under a pointer that goes down takes it if it
// is a pointer widget, or passes it to the nearest widget above it in the
// hierarchy; an element that takes pointers with no widget above it (a
// full-screen blocker) swallows it. The widget keeps that pointer, one per
// finger, until it is released; if the widget is hidden or disabled first,
// it gets a cancel instead of the release.
//
// Draw items: pass Ui, positions in canvas units with the origin at the top
// left and y down; the renderer multiplies them by scale() to get window
// pixels. One item per graphic, in hierarchy order (the order field).
#include <optional>
#include <string>
#include <vector>

#include "engine/render/draw_item.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/ui_layout.hpp"

namespace eng {

class UiBackend;
class UiElement;

class EventSystem final : public Subsystem {
 public:
  EventSystem(World& world, Vec2 screen_px);
  const char* name() const override { return "Ui"; }
  void on_scene_unloaded() override;

  // The window (or headless virtual screen) in pixels.
  void set_screen_size(Vec2 px);
  Vec2 screen_size() const { return screen_; }
  float scale() const;       // window pixels per canvas unit
  Vec2 canvas_size() const;  // in canvas units
  Vec2 to_canvas(Vec2 window_px) const;
  Vec2 to_window(Vec2 canvas) const;

  void set_backend(UiBackend* backend) { backend_ = backend; }

  // Pointer events for the next dispatch (the input module's queue).
  void push(const UiPointerEvent& e) { queue_.push_back(e); }
  // Scripted runs: a press and release at the centre of the element at this
  // scene path ("Canvas/HUD/Attack"), dispatched with the next frame's events.
  // It goes through the hit test, so a panel above the element takes it (and
  // a warning says so). False when the element is not shown.
  bool click(const std::string& path);
  // The centre of a shown element in window pixels, for scripted drags.
  std::optional<Vec2> window_point_of(const std::string& path);
  // Pointers now down and where they are (canvas units).
  bool is_down(int pointer) const;
  std::optional<Vec2> pointer_position(int pointer) const;

  // The update hook: the frame's pointer events.
  void dispatch();
  // Lays out again and builds the UI pass (storage reused across frames).
  const std::vector<DrawItem>& build_draw_items();

  // The rect of a shown element on the canvas, laid out now.
  std::optional<Rect> rect_of(const GameObject& go);
  const UiLayout& layout();

 private:
  struct Pointer {
    int id;
    Vec2 press, position;
    Ref<Component> owner;         // the widget that took it; empty: nothing (or it was lost)
    UiElement* widget = nullptr;  // the same object, valid while owner is alive
  };

  void handle(const UiPointerEvent& e);
  void press(int id, Vec2 p);
  void scroll(Vec2 p, Vec2 wheel);
  int handler_at(Vec2 p);
  int owner_node(const Pointer& ptr);
  void lose(Pointer& ptr);
  void drop_lost_owners();
  PointerData data_for(const Pointer& ptr, int node, bool over, Vec2 delta) const;
  Pointer* find_pointer(int id);
  template <class F>
  void call(UiElement* widget, const char* what, F&& f);

  World& world_;
  Vec2 screen_;
  UiBackend* backend_ = nullptr;
  std::vector<UiPointerEvent> queue_;
  std::vector<Pointer> pointers_;  // in the order they went down
  UiLayout layout_;
  bool dirty_ = true;  // the layout may be stale
  std::vector<DrawItem> items_;
};

// Adds the event system to the world and hooks its dispatch into the update
// phase.
EventSystem& install_ui(World& world, Vec2 screen_px);

}  // namespace eng
