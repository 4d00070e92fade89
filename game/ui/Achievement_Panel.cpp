/*
 * Runs the achievement sheet and the unlock pop-ups. open_panel ticks the rows and plays the
 * opening clip; Complite_open then starts the scrolling, Close_Panel stops it and plays the
 * closing clip, and complite_close hides the sheet and tells Panel_Manger. play_an keeps the
 * clip's real-time routine alive, while update_paper does the same for scroll_routine. Pop-ups are
 * separate: Show_Achievement_root spawns one for each "spawn_item" event, and it destroys itself
 * once Destroy_self clears its play_an.
 */
#include "game/ui/Achievement_Panel.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/text.hpp"
#include "game/core/ArchiveData_manager.hpp"
#include "game/core/EventManager.hpp"
#include "game/ui/Panel_Manger.hpp"
#include "game/ui/Realtime_anim.hpp"

ENG_REGISTER_COMPONENT(Achievement_Item);
ENG_REGISTER_COMPONENT(Achievement_Panel);
ENG_REGISTER_COMPONENT(Achievement_show);
ENG_REGISTER_COMPONENT(Show_Achievement_root);
// These are registered so that they can be reached by name; the steps that end a clip, such as
// Complite_open and Destroy_self, depend on it.
ENG_METHOD(Achievement_Panel, open_panel);
ENG_METHOD(Achievement_Panel, Close_Panel);
ENG_METHOD(Achievement_Panel, Complite_open);
ENG_METHOD(Achievement_Panel, complite_close);
ENG_METHOD(Achievement_Panel, Down_action);
ENG_METHOD(Achievement_Panel, Up_action);
ENG_METHOD(Achievement_show, Destroy_self);

namespace {
// Touches are numbered from 0; a drag is taken by the mouse or the first
// finger found down.
constexpr int kMouse = -1;
// Valid ids run from -1 to 9, so 10 is free to mean that no pointer was found.
constexpr int kMaxFingers = 10;
}  // namespace

// Labels that an enum name can't spell, because of punctuation or a leading digit, are built here;
// the rest show their plain name.
std::string Achievement_display_text(Achievement a) {
  switch (a) {
    case Achievement::星核启动: return "星核,启动！";
    case Achievement::哦沙威玛: return "哦~沙威玛！";
    case Achievement::你过关: return "你过关！";
    case Achievement::速通王: return "2024" + achievement_name(a);
    case Achievement::请多指教: return "2025" + achievement_name(a);
    default: return achievement_name(a);
  }
}

// ---- Achievement_Item ----

void Achievement_Item::visit_fields(eng::FieldVisitor& v) {
  v.field("achievement_name_txt", achievement_name_txt);
  v.field("Complite_icon", Complite_icon);
  v.field("is_complite", is_complite);
}

// achi_name is the key by which Update_List finds this row again, so it is stored even when the
// text or the icon is missing.
void Achievement_Item::update_Text_inifo(Achievement _achi_name, bool _is_complite) {
  achi_name = _achi_name;
  is_complite = _is_complite;
  if (achievement_name_txt) achievement_name_txt->text = Achievement_display_text(achi_name);
  if (Complite_icon) Complite_icon->set_active(is_complite);
}

// ---- Achievement_Panel ----

void Achievement_Panel::visit_fields(eng::FieldVisitor& v) {
  v.field("an", an);
  v.field("Contain", Contain);
  v.field("Achievement_text", Achievement_text);
  v.field("Text", Text);
  v.field("paper", paper);
  v.field("hand_pos", hand_pos);
  v.field("Top_Height", Top_Height);
  v.field("Botton_Height", Botton_Height);
  v.field("scroll_speed", scroll_speed);
}

// The panel wakes when it is first shown, which is after open_panel has
// already built and ticked the rows: they are kept.
void Achievement_Panel::awake() {
  if (achievement_list.empty()) inite_List();
  // The distance is taken once and reused for the whole closing move: with the paper at 100 and
  // the hand at 40 it is 60, so a hand at -200 later puts the paper at -140.
  if (paper && hand_pos) hand_offset_y = paper->local_position().y - hand_pos->local_position().y;
}

// Appends without clearing, so callers must check that achievement_list is empty or the rows would
// double. Rows start unticked, and a prefab without an Achievement_Item adds nothing to the list.
void Achievement_Panel::inite_List() {
  if (all_achievement.empty())
    for (int i = 0; i < kAchievementCount; ++i) all_achievement.push_back(static_cast<Achievement>(i));
  if (!Achievement_text || !Contain) return;
  for (Achievement a : all_achievement) {
    eng::GameObject* go = eng::world().instantiate(Achievement_text, Contain.get());
    auto* row = go ? go->get_component<Achievement_Item>() : nullptr;
    if (!row) continue;
    row->update_Text_inifo(a, false);
    achievement_list.push_back(row);
  }
}

// Only ever adds ticks: a row that is already ticked stays so even if the save no longer lists it.
// Without a save manager the rows are still built, but left as they are.
void Achievement_Panel::Update_List() {
  if (is_open) return;
  if (achievement_list.empty()) inite_List();
  auto* save = ArchiveData_manager::Instance.get();
  if (!save) return;
  // Rows are found by their achievement, never indexed by a stored value.
  for (Achievement a : save->Get_achievement_list())
    for (const eng::Ref<Achievement_Item>& row : achievement_list)
      if (row && row->achi_name == a) row->update_Text_inifo(a, true);
}

void Achievement_Panel::open_panel() {
  if (is_open) return;
  Update_List();
  // Clears a drag left over from an earlier showing, so the paper doesn't jump to the pointer.
  mouse_down = false;
  game_object().set_active(true);
  play_an = true;
  is_Close_state = false;
  if (an) an->play("Achievement_Open");
  start_anim_routine();
}

// Callers set play_an and is_Close_state first, since both lambdas read them while the routine
// runs. During the opening the second one does nothing and leaves the paper alone.
void Achievement_Panel::start_anim_routine() {
  // While the hand takes the sheet away, the sheet follows it.
  start_coroutine(Advance_by_real_time(
      an, [this] { return play_an; },
      [this] {
        if (is_Close_state && paper && hand_pos)
          put_paper(hand_pos->local_position().y + hand_offset_y);
      }));
}

// Ends the opening clip's routine by clearing play_an and hands the paper over to scrolling. The
// is_open check keeps a repeated call from starting a second scroll_routine; update_paper must be
// true before the routine starts, or its loop would end at once.
void Achievement_Panel::Complite_open() {
  if (is_open) return;
  update_paper = true;
  is_open = true;
  play_an = false;
  if (auto* pm = Panel_Manger::Instance.get()) pm->Panel_open_finish = true;
  start_coroutine(scroll_routine());
}

// Paper and text layer get the same y so that they move as one; each keeps its own x, and z is set
// to 0.
void Achievement_Panel::put_paper(float y) {
  for (eng::Transform* t : {paper.get(), Text.get()}) {
    if (!t) continue;
    eng::Vec3 p = t->local_position();
    t->set_local_position({p.x, y, 0});
  }
}

// On failure y is left untouched, so callers must test the result before using it.
bool Achievement_Panel::pointer_y(float& y) const {
  auto* ui = eng::world().subsystem<eng::EventSystem>();
  if (!ui) return false;
  auto p = ui->pointer_position(drag_pointer_);
  if (!p) return false;
  y = p->y;
  return true;
}

eng::Routine Achievement_Panel::scroll_routine() {
  while (update_paper) {
    mouse_scroll_value = eng::Input::mouse_scroll_delta().y;
    float last = eng::Time::realtime_since_startup();
    co_await eng::next_frame();
    // Close_Panel may have cleared update_paper during the wait; continue then returns to the loop
    // test, which ends the routine before it can move the paper against the closing clip.
    if (!update_paper || !paper) continue;
    float dt = eng::Time::realtime_since_startup() - last;
    float y = 0;
    float target;
    // A drag wins over the wheel, and a pointer that can't be read falls back to it. One wheel
    // unit over 1/60 s moves the paper 7200 / 60 = 120 units, so from 500 it would reach 620 and
    // is held at Top_Height, 560. The clamp needs Botton_Height to be no greater than Top_Height.
    if (mouse_down && pointer_y(y))
      target = y + mous_offset_y;
    else
      target = paper->local_position().y + dt * mouse_scroll_value * scroll_speed;
    put_paper(std::clamp(target, Botton_Height, Top_Height));
  }
}

void Achievement_Panel::Down_action() {
  if (!update_paper || !paper) return;
  auto* ui = eng::world().subsystem<eng::EventSystem>();
  if (!ui) return;
  drag_pointer_ = kMaxFingers;
  for (int id = kMouse; id < kMaxFingers; ++id)
    if (ui->is_down(id)) {
      drag_pointer_ = id;
      break;
    }
  float y = 0;
  if (!pointer_y(y)) return;
  mouse_down = true;
  // Keeps the grabbed point under the pointer: paper at 200 and pointer at 300 give -100, so a
  // pointer at 350 puts the paper at 250.
  mous_offset_y = paper->local_position().y - y;
}

void Achievement_Panel::Up_action() {
  if (!update_paper) return;
  mouse_down = false;
}

// is_open stays true during the closing clip, so open_panel is refused until complite_close has
// run.
void Achievement_Panel::Close_Panel() {
  if (!is_open) return;
  play_an = true;
  update_paper = false;
  mouse_down = false;
  is_Close_state = true;
  if (an) an->play("Achievement_Close");
  start_anim_routine();
}

void Achievement_Panel::complite_close() {
  if (!is_open) return;
  is_open = false;
  play_an = false;
  game_object().set_active(false);
  if (auto* pm = Panel_Manger::Instance.get()) pm->finish_close_panel();
}

// ---- Achievement_show ----

void Achievement_show::visit_fields(eng::FieldVisitor& v) {
  v.field("an", an);
  v.field("Achievement_txt", Achievement_txt);
}

void Achievement_show::awake() {
  play_an = true;
  inite = true;
  if (an) an->play("Achievement_item");
}

void Achievement_show::Set_text_data(const std::string& name) {
  if (Achievement_txt) Achievement_txt->text = name;
}

// Below a time scale of 0.1 the clip would hardly move, so a routine takes over and advances it by
// real time. Above 0.9 the animator keeps its own pace again and is_coroutine goes false, or the
// clip would advance twice. Scales in between change nothing.
void Achievement_show::update() {
  if (!inite) return;
  float scale = eng::Time::time_scale();
  if (scale < 0.1f && !routine_running_) {
    is_coroutine = true;
    routine_running_ = true;
    start_coroutine(realtime_routine());
  }
  if (scale > 0.9f) is_coroutine = false;
  // Once a routine is running, it does the destroying instead.
  if (!play_an && !routine_running_) eng::world().destroy(&game_object());
}

eng::Routine Achievement_show::realtime_routine() {
  while (play_an) {
    float last = eng::Time::realtime_since_startup();
    co_await eng::next_frame();
    // is_coroutine is read after the wait, so a game that resumed meanwhile gets no extra step.
    // The loop goes on without advancing, only to see play_an fall.
    if (is_coroutine && an) an->advance(eng::Time::realtime_since_startup() - last);
  }
  routine_running_ = false;
  eng::world().destroy(&game_object());
}

// ---- Show_Achievement_root ----

void Show_Achievement_root::visit_fields(eng::FieldVisitor& v) {
  v.field("archievement_item", archievement_item);
}

void Show_Achievement_root::awake() {
  EventManager::instatnce().AddEvent<Achievement>(
      "spawn_item", eng::Delegate<Achievement>::bind(this, &Show_Achievement_root::spawn_item));
}

// Must name the same event and method as awake, so that the manager keeps no binding to a
// destroyed object.
void Show_Achievement_root::on_destroy() {
  EventManager::instatnce().RemoveEvent<Achievement>(
      "spawn_item", eng::Delegate<Achievement>::bind(this, &Show_Achievement_root::spawn_item));
}

// Each unlock gets its own instance under this transform, so a new one never overwrites the text
// of one still showing.
void Show_Achievement_root::spawn_item(Achievement name) {
  if (!archievement_item) return;
  eng::GameObject* go = eng::world().instantiate(archievement_item, &transform());
  if (auto* item = go ? go->get_component<Achievement_show>() : nullptr)
    item->Set_text_data(Achievement_display_text(name));
}
