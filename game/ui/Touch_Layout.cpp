/*
 * Lays out the touch buttons from the settings. awake records each button's original place, and
 * Apply sets scale and opacity, returns buttons to those places and then moves the ones with a
 * stored position. update applies again when the canvas size changes. The static functions convert
 * between anchored positions and canvas fractions, all through the same span and scale helpers.
 */
#include "game/ui/Touch_Layout.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/alpha_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/Settings.hpp"

ENG_REGISTER_COMPONENT(Touch_Layout);

namespace {

// The rect's span and size before the button's own scale, for a parent of the canvas's size.
struct Span {
  eng::Vec2 lo, span, wh;
};

Span span_of(const eng::RectTransform& r, eng::Vec2 canvas) {
  eng::Vec2 lo{canvas.x * r.anchor_min.x, canvas.y * r.anchor_min.y};
  eng::Vec2 hi{canvas.x * r.anchor_max.x, canvas.y * r.anchor_max.y};
  eng::Vec2 span = hi - lo;
  return {lo, span, span + r.size};
}

float own_scale(const eng::RectTransform& r) { return r.transform().local_scale().x; }

}  // namespace

void Touch_Layout::visit_fields(eng::FieldVisitor& v) { v.field("follow_opacity", follow_opacity); }

// Has to run before the first Apply moves anything, or moved places would be recorded as the
// originals. Homes are keyed by name, so children need distinct names.
void Touch_Layout::awake() {
  for (eng::Transform* c : transform().children())
    if (auto* r = c->game_object().get_component<eng::RectTransform>())
      homes_[c->game_object().name()] = {r->anchor_min, r->anchored_position()};
}

void Touch_Layout::update() {
  // A new window shape is a new canvas: the places are fractions of it.
  eng::Vec2 canvas = Canvas_size();
  if (canvas.x > 0 && (canvas.x != laid_out_canvas_.x || canvas.y != laid_out_canvas_.y)) Apply();
}

eng::Vec2 Touch_Layout::Canvas_size() {
  eng::World* w = eng::World::current_or_null();
  auto* ui = w ? w->subsystem<eng::EventSystem>() : nullptr;
  return ui ? ui->canvas_size() : eng::Vec2{0, 0};
}

// On a 1000 by 500 canvas, a 100 by 100 button anchored at (1, 0) with a centred pivot, position
// (-100, 100) and scale 1.2 has its pivot at (900, 100), giving a rect at (840, 40) of 120 by 120.
// Its centre fraction is (0.9, 0.2).
eng::Rect Touch_Layout::Canvas_rect(const eng::RectTransform& r, eng::Vec2 canvas) {
  Span s = span_of(r, canvas);
  float k = own_scale(r);
  eng::Vec2 p = r.anchored_position();
  eng::Vec2 pivot_at{s.lo.x + s.span.x * r.pivot.x + p.x, s.lo.y + s.span.y * r.pivot.y + p.y};
  // The own scale is about the pivot.
  return {pivot_at.x - s.wh.x * k * r.pivot.x, pivot_at.y - s.wh.y * k * r.pivot.y, s.wh.x * k, s.wh.y * k};
}

eng::Vec2 Touch_Layout::Centre_fraction(const eng::RectTransform& r, eng::Vec2 canvas) {
  eng::Rect b = Canvas_rect(r, canvas);
  if (canvas.x <= 0 || canvas.y <= 0) return {0.5f, 0.5f};
  return {(b.x + b.w / 2) / canvas.x, (b.y + b.h / 2) / canvas.y};
}

void Touch_Layout::Place(eng::RectTransform& r, eng::Vec2 canvas, eng::Vec2 fraction) {
  if (canvas.x <= 0 || canvas.y <= 0) return;
  Span s = span_of(r, canvas);
  float k = own_scale(r);
  eng::Vec2 half{s.wh.x * k / 2, s.wh.y * k / 2};
  // Whole on the canvas; a button larger than the canvas is centred.
  auto keep = [](float c, float h, float size) { return h * 2 >= size ? size / 2 : std::clamp(c, h, size - h); };
  // With a half width of 60 on a canvas 1000 wide, fraction 0.99 asks for 990 and is held at 940.
  eng::Vec2 centre{keep(fraction.x * canvas.x, half.x, canvas.x), keep(fraction.y * canvas.y, half.y, canvas.y)};
  eng::Vec2 pivot_at{centre.x + s.wh.x * k * (r.pivot.x - 0.5f), centre.y + s.wh.y * k * (r.pivot.y - 0.5f)};
  r.set_anchored_position({pivot_at.x - s.lo.x - s.span.x * r.pivot.x, pivot_at.y - s.lo.y - s.span.y * r.pivot.y});
}

std::vector<std::string> Touch_Layout::Twins(const std::string& button) const {
  std::vector<std::string> out;
  auto at = homes_.find(button);
  // An unknown button moves alone. Exact float comparison works below because homes are recorded
  // values, untouched by later moves.
  if (at == homes_.end()) return {button};
  for (const auto& [name, home] : homes_)
    if (home.anchor.x == at->second.anchor.x && home.anchor.y == at->second.anchor.y &&
        home.position.x == at->second.position.x && home.position.y == at->second.position.y)
      out.push_back(name);
  return out;
}

void Touch_Layout::Apply() {
  const Settings& s = Settings::current();
  auto* group = game_object().get_component<eng::AlphaGroup>();
  if (!group) group = game_object().add_component<eng::AlphaGroup>();
  group->alpha = follow_opacity ? s.touch_opacity : 1.0f;
  eng::Vec2 canvas = Canvas_size();
  laid_out_canvas_ = canvas;
  for (eng::Transform* c : transform().children()) {
    // Scale comes before Place, which uses it to keep the button whole on the canvas.
    c->set_local_scale({s.touch_scale, s.touch_scale, 1});
    auto* rect = c->game_object().get_component<eng::RectTransform>();
    auto home = homes_.find(c->game_object().name());
    if (!rect || home == homes_.end()) continue;
    // Going home first returns a button whose stored place was removed. Without a canvas, Place
    // does nothing and the button stays there until update sees a size.
    rect->set_anchored_position(home->second.position);
    auto at = s.touch_positions.find(c->game_object().name());
    if (at != s.touch_positions.end()) Place(*rect, canvas, {at->second.first, at->second.second});
  }
}

void Touch_Layout::Apply_all() {
  eng::World* w = eng::World::current_or_null();
  if (!w) return;
  for (Touch_Layout* layout : w->find_objects_of_type<Touch_Layout>()) layout->Apply();
}
