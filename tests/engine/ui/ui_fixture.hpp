#pragma once
// A world with the UI installed and helpers to build canvases and to drive
// pointers in canvas units (y up), the way the layout sees them.
#include <string>
#include <vector>

#include "engine/scene/game_object.hpp"
#include "engine/ui/alpha_group.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/support/test_world.hpp"

namespace ui_test {

struct Place {
  eng::Vec2 anchor_min{0, 0}, anchor_max{0, 0}, pivot{0, 0};
  eng::Vec2 size{100, 100};
  eng::Vec2 position;
};

class UiTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ui = &eng::install_ui(world(), {1920, 1080});
  }

  eng::GameObject* canvas(const std::string& name = "Canvas", int sort_order = 0) {
    eng::GameObject* go = world().create(name);
    go->add_component<eng::Canvas>()->sort_order = sort_order;
    return go;
  }
  // An element with a RectTransform; bottom-left anchored and pivoted by default.
  eng::GameObject* element(const std::string& name, eng::GameObject* parent, const Place& p) {
    eng::GameObject* go = world().create(name, &parent->transform());
    auto* rt = go->add_component<eng::RectTransform>();
    rt->anchor_min = p.anchor_min;
    rt->anchor_max = p.anchor_max;
    rt->pivot = p.pivot;
    rt->size = p.size;
    rt->set_anchored_position(p.position);
    return go;
  }
  // A button with an image, counting its clicks.
  eng::Button* button(const std::string& name, eng::GameObject* parent, const Place& p,
                      int* clicks) {
    eng::GameObject* go = element(name, parent, p);
    go->add_component<eng::Image>();
    auto* b = go->add_component<eng::Button>();
    if (clicks)
      b->on_click.add_listener(eng::Delegate<>::keyed(clicks, "count", [clicks] { ++*clicks; }));
    return b;
  }

  void pointer(int id, eng::PointerPhase phase, eng::Vec2 canvas_point) {
    ui->push({id, phase, ui->to_window(canvas_point), {}});
  }
  void down(int id, eng::Vec2 c) { pointer(id, eng::PointerPhase::Down, c); }
  void move(int id, eng::Vec2 c) { pointer(id, eng::PointerPhase::Move, c); }
  void up(int id, eng::Vec2 c) { pointer(id, eng::PointerPhase::Up, c); }
  // Press and release at one point, dispatched now.
  void tap(eng::Vec2 c, int id = 0) {
    down(id, c);
    up(id, c);
    ui->dispatch();
  }

  eng::Rect rect(eng::GameObject* go) { return ui->rect_of(*go).value(); }

  eng::EventSystem* ui = nullptr;
};

}  // namespace ui_test
