/*
 * Runs the phone panel, where the player switches phone skills on and off. Opening and closing are
 * animations stepped by real time while play_an is set; their end events, Complite_open and
 * Complite_Close, report to Panel_Manger. Enabling a skill goes from the buff display to the
 * player or input manager, then to the description text and item_open. That list of enabled names
 * is checked for the achievement when the panel has closed.
 */
#include "game/ui/Phone_panel.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/text.hpp"
#include "game/core/ArchiveData_manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/Input_manager.hpp"
#include "game/player/player_control.hpp"
#include "game/ui/Panel_Manger.hpp"
#include "game/ui/Realtime_anim.hpp"
#include "game/ui/UI_Manager.hpp"

ENG_REGISTER_COMPONENT(Phone_panel);
ENG_METHOD(Phone_panel, Open_panle);
ENG_METHOD(Phone_panel, Close_panel);
ENG_METHOD(Phone_panel, enbale_Skill);
ENG_METHOD(Phone_panel, distenbale_Skill);
ENG_METHOD(Phone_panel, show_Text);
ENG_METHOD(Phone_panel, hide_skill_text);
ENG_METHOD(Phone_panel, Complite_open);
ENG_METHOD(Phone_panel, Complite_Close);

namespace {

constexpr int kPhantomFrameRate = 120;
constexpr int kNormalFrameRate = 60;
// Must match the number of rows in kSkills; Complite_Close compares the list of enabled skills
// with it.
constexpr size_t kAllSkills = 4;

struct Skill_row {
  const char* name;
  const char* description;
};
// The names are keys, compared exactly by Skill_description and apply. A new skill needs a row
// here, a branch in apply and a higher kAllSkills.
constexpr Skill_row kSkills[] = {
    {"幻影", "高刷模式：120Hz，快到只剩残影"},
    {"护盾", "防摔手机壳：伤害先打在护盾上"},
    {"续航", "超级续航：倒下后满血一半再战"},
    {"激光", "激光对焦：眼神比激光还亮"},
};

// Switches one skill's effect; false for a name that is no phone skill.
bool apply(const std::string& name, player_control& p, bool on) {
  if (name == "幻影") {
    p.Speed_shadow_state(on);
    // The frame rate is global, so switching the skill off has to put it back: 120 while on, 60
    // after.
    eng::Time::set_target_frame_rate(on ? kPhantomFrameRate : kNormalFrameRate);
  } else if (name == "护盾") {
    if (on)
      p.Shiled_skill();  // raises the shield only when it was off
    else
      p.close_Shiled_skill();
  } else if (name == "续航") {
    p.Enbale_recover = on;
  } else if (name == "激光") {
    if (auto* in = Input_manager::Instance.get()) in->light_skill_enbale = on;
  } else {
    return false;
  }
  return true;
}

}  // namespace

void Phone_panel::visit_fields(eng::FieldVisitor& v) {
  v.field("an", an);
  v.field("sanlian_an", sanlian_an);
  v.field("is_open", is_open);
  v.field("play_an", play_an);
  v.field("Skill_text", Skill_text);
  v.field("dration", dration);
  v.field("item_open", item_open);
}

std::string Phone_panel::Skill_description(const std::string& name) {
  for (const Skill_row& s : kSkills)
    if (name == s.name) return s.description;
  // An empty result also means "no such skill"; distenbale_Skill relies on that, so every row
  // needs a description.
  return {};
}

void Phone_panel::Open_panle() {
  if (is_open) return;
  // Both flags are set before the coroutines start, since is_open keeps decoration_routine looping
  // and play_an keeps the panel's animator stepping.
  is_open = true;
  play_an = true;
  game_object().set_active(true);
  if (an) an->play("Phone_Open");
  if (sanlian_an) sanlian_an->play("sanlian_loop");
  start_coroutine(Advance_by_real_time(an, [this] { return play_an; }));
  start_coroutine(decoration_routine());
}

// Measures real time across each frame, because the game's time scale is 0 while the phone is
// open. It stops by itself once Close_panel clears is_open.
eng::Routine Phone_panel::decoration_routine() {
  float step = 0;
  while (is_open) {
    float last = eng::Time::realtime_since_startup();
    co_await eng::next_frame();
    step = eng::Time::realtime_since_startup() - last;
    if (sanlian_an) sanlian_an->advance(step);
  }
  if (sanlian_an) sanlian_an->advance(step);
}

void Phone_panel::Complite_open() {
  // An opening event that arrives after closing has begun is dropped; it would otherwise stop the
  // closing animation's stepping.
  if (!is_open) return;
  play_an = false;
  if (auto* pm = Panel_Manger::Instance.get()) pm->Panel_open_finish = true;
}

void Phone_panel::Close_panel() {
  if (!is_open) return;
  is_open = false;
  // Set again because Complite_open cleared it; the closing animation needs its own run of
  // real-time steps.
  play_an = true;
  if (sanlian_an) sanlian_an->play("New State");
  hide_skill_text();
  if (an) an->play("Phone_Close");
  start_coroutine(Advance_by_real_time(an, [this] { return play_an; }));
}

void Phone_panel::Complite_Close() {
  if (is_open) return;  // opened again meanwhile
  play_an = false;
  game_object().set_active(false);
  // Only now does the game unfreeze, after the panel is hidden, so the fight does not go on behind
  // the closing animation.
  if (auto* pm = Panel_Manger::Instance.get()) pm->finish_close_panel();
  // enbale_Skill keeps the names in item_open distinct, so a size of 4 means four different skills
  // are on, not one enabled four times.
  if (item_open.size() >= kAllSkills) Set_Achievement_if_any(Achievement::星核启动);
}

void Phone_panel::enbale_Skill(const std::string& name) {
  Game_Data* g = Game_Data::Instance.get();
  player_control* p = g ? g->Player.get() : nullptr;
  if (!p) return;
  if (auto* ui = UI_Manager::Instance.get()) ui->Update_Buff(name, true);
  // A name apply does not know stops here, before it can reach the text or item_open.
  if (!apply(name, *p, true)) return;
  show_Text(Skill_description(name));
  if (std::find(item_open.begin(), item_open.end(), name) == item_open.end())
    item_open.push_back(name);
}

// The list is cleaned even without a player, so the skill does not go on counting towards the
// achievement.
void Phone_panel::distenbale_Skill(const std::string& name) {
  if (auto* ui = UI_Manager::Instance.get()) ui->Update_Buff(name, false);
  Game_Data* g = Game_Data::Instance.get();
  player_control* p = g ? g->Player.get() : nullptr;
  // Without a player there is nothing to switch off, but the name goes from
  // the list all the same.
  if (p && !apply(name, *p, false)) return;
  // apply was not run in this case, so the name is checked against the skill table instead.
  if (!p && Skill_description(name).empty()) return;
  item_open.erase(std::remove(item_open.begin(), item_open.end(), name), item_open.end());
}

void Phone_panel::show_Text(const std::string& text) {
  if (Skill_text) Skill_text->set_active(true);
  if (dration) dration->text = text;
}

// Also called from Close_panel, so the next opening starts without the last skill's description.
void Phone_panel::hide_skill_text() {
  if (Skill_text) Skill_text->set_active(false);
  if (dration) dration->text.clear();
}
