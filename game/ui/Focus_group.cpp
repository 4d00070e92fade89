/*
 * Moves a focus ring over a list of controls by keyboard or pad and operates the focused one.
 * Groups enter a shared list when enabled and leave it when disabled or destroyed; update acts
 * only for the newest one still visible, so a panel opened over another takes the input and gives
 * it back on closing. focus, move and place_ring keep the ring on the control that focused_ points
 * at.
 */
#include "game/ui/Focus_group.hpp"

#include <algorithm>

#include "engine/input/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"

ENG_REGISTER_COMPONENT(Focus_group);

namespace {

using eng::Input;
using eng::Key;
using eng::PadButton;

constexpr float kSliderStep = 0.1f;
constexpr float kRingMargin = 14;  // canvas units the ring stands out around a control

// Shown groups, in the order they appeared: the last one takes the keys.
std::vector<eng::Ref<Focus_group>>& shown_groups() {
  static std::vector<eng::Ref<Focus_group>> groups;
  return groups;
}

// Also sweeps out references whose group is gone, so the list holds no dead entries after a call.
void forget(Focus_group* g) {
  auto& v = shown_groups();
  v.erase(std::remove_if(v.begin(), v.end(), [g](const eng::Ref<Focus_group>& r) { return !r || r.get() == g; }),
          v.end());
}

bool pressed(Key k, PadButton b) { return Input::get_key_down(k) || Input::pad_button_down(b); }

}  // namespace

void Focus_group::visit_fields(eng::FieldVisitor& v) {
  v.field("items", items);
  v.field("ring", ring);
  v.field("first", first);
  v.field("escape_cancels", escape_cancels);
  v.field("onCancel", onCancel);
}

// Searches from the newest back, passing over groups that are listed but hidden in the hierarchy.
Focus_group* Focus_group::active() {
  auto& v = shown_groups();
  for (auto it = v.rbegin(); it != v.rend(); ++it)
    if (*it && (*it)->game_object().active_in_hierarchy()) return it->get();
  return nullptr;
}

void Focus_group::on_enable() {
  // Removing itself first means a group shown again moves to the end instead of being listed
  // twice.
  forget(this);
  shown_groups().push_back(eng::Ref<Focus_group>(this));
  // update skips this frame, so the key press that opened the group doesn't also press its first
  // control.
  shown_frame_ = eng::Time::frame_count();
  focused_ = -1;
  focus(first);
  // focus ignores an unusable index and leaves focused_ at -1, so the first usable control is
  // taken instead.
  if (focused_ < 0) move(1);
}

void Focus_group::on_disable() { forget(this); }
void Focus_group::on_destroy() { forget(this); }

bool Focus_group::usable(int index) const {
  if (index < 0 || index >= static_cast<int>(items.size())) return false;
  const eng::GameObject* go = items[index].get();
  return go && go->active_in_hierarchy();
}

eng::GameObject* Focus_group::focused_object() const {
  return usable(focused_) ? items[focused_].get() : nullptr;
}

void Focus_group::focus(int index) {
  if (!usable(index)) return;
  focused_ = index;
  place_ring();
}

// Wraps at both ends and skips hidden controls: with four items, step -1 from 0 gives (0 - 1 + 4)
// % 4 = 3. With no focus, step 1 begins at item 0 and step -1 at the last. After n tries every
// item has been tested, and the focus stays if none is usable.
void Focus_group::move(int step) {
  int n = static_cast<int>(items.size());
  if (n == 0) return;
  int i = focused_ < 0 ? (step > 0 ? -1 : 0) : focused_;
  for (int tries = 0; tries < n; ++tries) {
    i = (i + step + n) % n;
    if (usable(i)) {
      focus(i);
      return;
    }
  }
}

void Focus_group::place_ring() {
  eng::RectTransform* r = ring.get();
  eng::GameObject* target = focused_object();
  if (!r) return;
  if (!target) {
    r->game_object().set_active(false);
    return;
  }
  // The ring becomes the control's last child, stretched over it: it follows
  // the control wherever the layout puts it and draws on top of it.
  r->transform().set_parent(&target->transform(), false);
  r->anchor_min = {0, 0};
  r->anchor_max = {1, 1};
  r->pivot = {0.5f, 0.5f};
  // With the anchors stretched, size is added to the control's own: 28 units in total, 14 on each
  // side.
  r->size = {2 * kRingMargin, 2 * kRingMargin};
  r->set_anchored_position({0, 0});
  r->game_object().set_active(true);
}

// True means the slider took the key, even when it already stood at its limit, so Left and Right
// don't move the focus off it. A value of 0.95 plus 0.1 stops at 1.
bool Focus_group::nudge_slider(float step) {
  eng::GameObject* go = focused_object();
  eng::Slider* s = go ? go->get_component<eng::Slider>() : nullptr;
  if (!s || !s->interactable) return false;
  s->set_value(std::clamp(s->value() + step, 0.0f, 1.0f));
  return true;
}

// An interactable button comes first; the toggle is tried only when there is none.
void Focus_group::press() {
  eng::GameObject* go = focused_object();
  if (!go) return;
  if (auto* b = go->get_component<eng::Button>(); b && b->interactable) b->on_click.invoke();
  else if (auto* t = go->get_component<eng::Toggle>(); t && t->interactable) t->set_is_on(!t->is_on());
}

void Focus_group::update() {
  // While held is set or a newer group is active, keys are ignored but the focus is kept.
  if (held || active() != this || eng::Time::frame_count() == shown_frame_) return;
  // Nothing focused yet (the controls were not shown when the group
  // appeared), or the focused control was hidden.
  if (focused_ < 0 || !usable(focused_)) {
    focus(first);
    if (focused_ < 0 || !usable(focused_)) move(1);
  }
  if (pressed(Key::Up, PadButton::DpadUp)) move(-1);
  if (pressed(Key::Down, PadButton::DpadDown)) move(1);
  // Left and Right adjust a focused slider and otherwise act like Up and Down.
  if (pressed(Key::Left, PadButton::DpadLeft) && !nudge_slider(-kSliderStep)) move(-1);
  if (pressed(Key::Right, PadButton::DpadRight) && !nudge_slider(kSliderStep)) move(1);
  if (Input::get_key_down(Key::Enter) || Input::get_key_down(Key::Space) ||
      Input::pad_button_down(PadButton::A))
    press();
  // The press may have hidden this group (a panel that closed): then no cancel.
  if (!game_object().active_in_hierarchy()) return;
  if (Input::pad_button_down(PadButton::B) || (escape_cancels && Input::get_key_down(Key::Escape)))
    onCancel.invoke();
}
