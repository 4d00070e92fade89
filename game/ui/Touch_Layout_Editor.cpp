/*
 * Drags touch buttons about and stores each accepted place as a fraction of the canvas. While a
 * drag runs, Dragged keeps placing the button again; Drop then tests it against the other shown
 * buttons and the keep-out areas, and either sends it back or writes touch_positions, saves the
 * settings and re-applies the layouts. That settings table is the link to Touch_Layout: an
 * accepted move lasts only because it is stored there before Apply_all runs. From enable to
 * disable, the Focus_group on the parent object is marked as held.
 */
#include "game/ui/Touch_Layout_Editor.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/ui/drag_handle.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/core/Settings.hpp"
#include "game/ui/Focus_group.hpp"
#include "game/ui/Text_table.hpp"
#include "game/ui/Touch_Layout.hpp"

ENG_REGISTER_COMPONENT(Touch_Layout_Editor);
ENG_METHOD(Touch_Layout_Editor, Open);
ENG_METHOD(Touch_Layout_Editor, Close);
ENG_METHOD(Touch_Layout_Editor, Reset_positions);
ENG_METHOD(Touch_Layout_Editor, Begin_drag);
ENG_METHOD(Touch_Layout_Editor, Dragged);
ENG_METHOD(Touch_Layout_Editor, Drop);

namespace {

void click() {
  if (auto* a = Audio_Manager::Instance.get()) a->Play_vxf_audio(Audio_Type::SFX, "UI_大按钮通用");
}

// The overlap of two rects in both directions.
eng::Vec2 overlap(const eng::Rect& a, const eng::Rect& b) {
  // A negative component is a gap on that axis: x spans 0 to 100 and 90 to 140 give 10, while 0 to
  // 100 and 120 to 140 give -20.
  return {std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x), std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y)};
}

}  // namespace

void Touch_Layout_Editor::visit_fields(eng::FieldVisitor& v) {
  v.field("layout", layout);
  v.field("keep_out", keep_out);
  v.field("notice", notice);
}

void Touch_Layout_Editor::on_enable() {
  hold_focus(true);
  say({});
  if (layout) layout->Apply();
}

void Touch_Layout_Editor::on_disable() { hold_focus(false); }

// The settings panel's keys wait while the editor is up.
void Touch_Layout_Editor::hold_focus(bool held) {
  // The group is looked up on the direct parent only; with no parent or no group there, nothing is
  // held.
  eng::Transform* parent = transform().parent();
  if (auto* g = parent ? parent->game_object().get_component<Focus_group>() : nullptr) g->held = held;
}

void Touch_Layout_Editor::Open() {
  click();
  game_object().set_active(true);
}

void Touch_Layout_Editor::Close() {
  click();
  game_object().set_active(false);
}

void Touch_Layout_Editor::say(const std::string& text) {
  if (notice) notice->text = text;
}

const std::string& Touch_Layout_Editor::notice_text() const {
  // Static, because the function returns a reference and needs something that outlives the call
  // when there is no notice.
  static const std::string none;
  return notice ? notice->text : none;
}

eng::RectTransform* Touch_Layout_Editor::button_rect(const std::string& button) const {
  if (!layout) return nullptr;
  for (eng::Transform* c : layout->transform().children())
    if (c->game_object().name() == button) return c->game_object().get_component<eng::RectTransform>();
  return nullptr;
}

void Touch_Layout_Editor::Reset_positions() {
  click();
  // The order matters: the table is emptied before it is saved and before the layouts read it
  // again.
  Settings::current().touch_positions.clear();
  Settings::Save_current();
  Touch_Layout::Apply_all();
  say({});
}

void Touch_Layout_Editor::Begin_drag(const std::string&) { say({}); }

void Touch_Layout_Editor::Dragged(const std::string& button) {
  // Never off the screen, even for a moment.
  eng::RectTransform* r = button_rect(button);
  eng::Vec2 canvas = Touch_Layout::Canvas_size();
  if (r) Touch_Layout::Place(*r, canvas, Touch_Layout::Centre_fraction(*r, canvas));
}

std::string Touch_Layout_Editor::covered_by(const std::string& button) const {
  eng::RectTransform* r = button_rect(button);
  if (!r || !layout) return {};
  eng::Vec2 canvas = Touch_Layout::Canvas_size();
  eng::Rect mine = Touch_Layout::Canvas_rect(*r, canvas);
  auto covers = [&](const eng::RectTransform& other) {
    eng::Vec2 o = overlap(mine, Touch_Layout::Canvas_rect(other, canvas));
    // Both axes must exceed the slack: rects sharing 10 by 8 units pass, since 8 is not more than
    // 8.
    return o.x > kOverlapSlack && o.y > kOverlapSlack;
  };
  // The list has to include the button itself, or it would be found covering itself and no drop
  // would be accepted.
  std::vector<std::string> twins = layout->Twins(button);
  for (eng::Transform* c : layout->transform().children()) {
    const std::string& name = c->game_object().name();
    if (!c->game_object().active_self() || std::find(twins.begin(), twins.end(), name) != twins.end()) continue;
    if (auto* other = c->game_object().get_component<eng::RectTransform>(); other && covers(*other)) return name;
  }
  // Unlike the buttons above, an area here counts even while its object is inactive.
  if (keep_out)
    for (eng::Transform* c : keep_out->children())
      if (auto* area = c->game_object().get_component<eng::RectTransform>(); area && covers(*area))
        return c->game_object().name();
  return {};
}

void Touch_Layout_Editor::Drop(const std::string& button) {
  eng::RectTransform* r = button_rect(button);
  if (!r || !layout) return;
  // Placed once more, so the test below sees the position the button will really keep.
  Dragged(button);
  std::string covered = covered_by(button);
  if (!covered.empty()) {
    // Refused: back where the drag began.
    if (auto* handle = r->game_object().get_component<eng::DragHandle>())
      r->set_anchored_position(handle->start_position());
    eng::Log::info("touch layout: " + button + " would cover " + covered + "; it goes back");
    say(Text_table::get("touch.overlap"));
    return;
  }
  eng::Vec2 at = Touch_Layout::Centre_fraction(*r, Touch_Layout::Canvas_size());
  Settings& s = Settings::current();
  // Twins share one place, which is also why covered_by leaves them out.
  for (const std::string& twin : layout->Twins(button)) s.touch_positions[twin] = {at.x, at.y};
  Settings::Save_current();
  Touch_Layout::Apply_all();
  say({});
}
