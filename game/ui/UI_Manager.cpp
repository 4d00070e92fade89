/*
 * Shows the values pushed into it on bars, labels and icons, and opens the panels. Enemy bars
 * circulate between an idle pool, filled once in start, and the list of shown bars:
 * Update_Enemy_health takes one out and Return_Enemy_statu puts it back. The update step handles
 * device changes, the cue's blinking, the combo timeout and the FPS label. Panels are opened
 * through Panel_Manger when it exists; some calls fall back on the panel references held here.
 * Widget references are tested before use, so a scene may leave them unset.
 */
#include "game/ui/UI_Manager.hpp"

#include "game/core/Settings.hpp"
#include "game/ui/Settings_Panel.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/log.hpp"
#include "engine/input/input_system.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/alpha_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/characters/Character.hpp"
#include "game/ui/Enemy_statu.hpp"
#include "game/ui/Over_Panel.hpp"
#include "game/ui/Panel_Manger.hpp"
#include "game/ui/Pause_Panel.hpp"
#include "game/ui/Sucesses_Panel.hpp"

ENG_REGISTER_COMPONENT(UI_Manager);
ENG_METHOD(UI_Manager, Open_setting_panel);
ENG_METHOD(UI_Manager, close_bug_panel);
ENG_METHOD(UI_Manager, update_light_cd);
ENG_METHOD(UI_Manager, Show_Gun_btn);
ENG_METHOD(UI_Manager, Hide_Gun_btn);
ENG_METHOD(UI_Manager, Open_named_panel);

namespace {

constexpr int kEnemyBars = 4;
constexpr float kComboFade = 2.0f;  // seconds the number takes to fade after a break
constexpr float kMpTween = 0.2f;
constexpr float kExitCoverAlpha = 0.3f;  // the skill keys over a waiting exit    // seconds the energy bar takes to a new value
// The index of a name is its slot in Buff_Roots and Buff_Icons, so the order here must match
// theirs.
constexpr const char* kBuffNames[] = {"护盾", "激光", "续航", "幻影"};

void shake(eng::Transform& t, float strength) {
  eng::tween::shake_position(t, 0.3f, strength, 10, 90, false, true);
}

}  // namespace

void UI_Manager::visit_fields(eng::FieldVisitor& v) {
  v.field("health_slider", health_slider);
  v.field("magic_slider", magic_slider);
  v.field("eye_skill_cd", eye_skill_cd);
  v.field("shoes_skill_cd", shoes_skill_cd);
  v.field("card_skill_cd", card_skill_cd);
  v.field("PC_eye_skill_cd", PC_eye_skill_cd);
  v.field("PC_shoes_skill_cd", PC_shoes_skill_cd);
  v.field("PC_card_skill_cd", PC_card_skill_cd);
  v.field("Shield_slider", Shield_slider);
  v.field("android_part", android_part);
  v.field("pc_part", pc_part);
  v.field("Combo_text", Combo_text);
  v.field("combo_ui", combo_ui);
  v.field("Cur_Combo_count", Cur_Combo_count);
  v.field("enemy_stuta_exist_time", enemy_stuta_exist_time);
  v.field("Combo_exist_time", Combo_exist_time);
  v.field("Cur_Combo_exist_time", Cur_Combo_exist_time);
  v.field("enemy_statu_contain", enemy_statu_contain);
  v.field("statu_prefab", statu_prefab);
  v.field("Buff_Roots", Buff_Roots);
  v.field("Buff_Icons", Buff_Icons);
  v.field("head_List", head_List);
  v.field("light_skill_cd", light_skill_cd);
  v.field("attack_btn", attack_btn);
  v.field("Strong_btn", Strong_btn);
  v.field("shoot_btn", shoot_btn);
  v.field("fps_text", fps_text);
  v.field("go_cue", go_cue);
  v.field("exit_coverers", exit_coverers);
  v.field("last_time", last_time);
  v.field("bug_panel", bug_panel);
  v.field("Bug_text", Bug_text);
  v.field("setting_panel", setting_panel);
  v.field("wine_panel", wine_panel);
  v.field("over_panel", over_panel);
}

void UI_Manager::start() {
  Settings_Panel::Apply_touch_layout();
  // The panels live with the panel manager; the HUD reaches the same ones.
  if (Panel_Manger* pm = Panel_Manger::Instance.get()) {
    // Only empty references are filled in, so a panel set in the scene data keeps its place.
    if (!setting_panel) setting_panel = pm->pasue_panel;
    if (!wine_panel) wine_panel = pm->sucesses_panel;
    if (!over_panel) over_panel = pm->over_pane;
  }
  enemy_statu_pool.clear();
  enemy_list.clear();
  // Without the prefab the pool stays empty, and Update_Enemy_health then finds no bar to show.
  if (!statu_prefab) return;
  for (int i = 0; i < kEnemyBars; ++i) {
    eng::GameObject* go = eng::world().instantiate(statu_prefab, enemy_statu_contain.get());
    if (auto* bar = go ? go->get_component<Enemy_statu>() : nullptr)
      enemy_statu_pool.push_back(bar);
  }
}

void UI_Manager::update() {
  Follow_device();
  if (go_cue && go_cue->game_object().active_self()) {
    // A cosine wave of 1.2 cycles a second, moved from -1..1 to 0..1; the alpha below then swings
    // between 0.45 and 1. Real time keeps it blinking at time scale 0.
    float blink = 0.5f + 0.5f * std::cos(eng::Time::realtime_since_startup() * 6.2831853f * 1.2f);
    go_cue->color.a = 0.45f + 0.55f * blink;
  }
  // The timer crosses zero once per chain, so the fade is started once and not again on each later
  // frame.
  if (Cur_Combo_exist_time > 0) {
    Cur_Combo_exist_time -= eng::Time::delta_time();
    if (Cur_Combo_exist_time <= 0 && combo_ui && combo_ui->game_object().active_in_hierarchy()) {
      eng::AlphaGroup* g = combo_ui.get();
      // The tween can outlast this object, so its callback holds a Ref and tests it before
      // touching the count.
      eng::Ref<UI_Manager> self(this);
      eng::tween::fade(
          g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0, kComboFade)
          .on_complete([self] {
            // The count is cleared only when the fade ends, not when the chain times out, so a
            // shown number stays available to a hit that lands during the fade.
            if (self) self->Cur_Combo_count = 0;
          });
    }
  }
  float now = eng::Time::time();
  // Refreshed about once per second of game time, from the length of that single frame and not
  // from an average. At time scale 0 the label stands still.
  if (now > last_time + 1) {
    last_time = now;
    if (fps_text) fps_text->text = Fps_text(eng::Time::delta_time());
  }
  // Compared first, so set_active runs only when the setting has changed.
  if (fps_text && fps_text->game_object().active_self() != Settings::current().show_fps)
    fps_text->game_object().set_active(Settings::current().show_fps);
}

std::string UI_Manager::Fps_text(float frame_time) {
  char buf[48];
  // A frame of 0.02 s reads "FPS:50.00"; a frame time of 0 reads "FPS:0.00" instead of dividing by
  // zero.
  std::snprintf(buf, sizeof buf, "FPS:%.2f", frame_time > 0 ? 1.0 / frame_time : 0.0);
  return buf;
}

// ---- Player bars ----

void UI_Manager::Update_Player_health(float Percent) {
  if (health_slider) health_slider->set_fill_amount(Percent);
}

void UI_Manager::Update_Player_shield(float Percent) {
  if (Shield_slider) Shield_slider->set_fill_amount(Percent);
}

void UI_Manager::Update_Player_Mp(float cur_mp, float max_mp) {
  if (!magic_slider) return;
  eng::Image* bar = magic_slider.get();
  // A maximum of 0 gives an empty bar instead of a division by zero.
  float target = max_mp > 0 ? cur_mp / max_mp : 0;
  // Energy is reported every frame while it refills: the newest tween
  // replaces the one before instead of piling up behind it.
  eng::tween::kill(*bar);
  eng::tween::fill(
      bar, [bar] { return bar->fill_amount; }, [bar](float f) { bar->set_fill_amount(f); }, target,
      kMpTween);
}

// ---- Enemy bars ----

std::string UI_Manager::Get_Head_Icon(enemy_name name) const {
  // The first entry with the name wins.
  for (const Head_Data& h : head_List)
    if (h.name == name) return h.head_icon;
  return {};
}

void UI_Manager::Update_Enemy_health(Character* enemy, float percent) {
  if (!enemy) return;
  for (const eng::Ref<Enemy_statu>& ref : enemy_list) {
    Enemy_statu* bar = ref.get();
    // Bars are matched by owner and not by name, so two enemies of the same kind each keep their
    // own.
    if (!bar || bar->owner.get() != enemy) continue;
    // The head is looked up again only when the enemy's name has changed, not on every hit.
    if (bar->cur_name != enemy->Enemy_name)
      bar->Update_Head(Get_Head_Icon(enemy->Enemy_name), enemy->Enemy_name);
    if (bar->health) bar->health->set_fill_amount(percent);
    // Each report restarts the countdown, so a bar stays up as long as its enemy keeps being
    // reported.
    bar->Cur_exist_time = enemy_stuta_exist_time;
    return;
  }
  // A new enemy takes an idle bar; with all four shown it gets none this time.
  while (!enemy_statu_pool.empty()) {
    Enemy_statu* bar = enemy_statu_pool.front().get();
    enemy_statu_pool.pop_front();
    if (!bar) continue;  // a bar someone destroyed
    bar->owner = enemy;
    bar->Update_Head(Get_Head_Icon(enemy->Enemy_name), enemy->Enemy_name);
    // Set before the bar is activated, so it does not start on the time left over from its last
    // enemy.
    bar->Cur_exist_time = enemy_stuta_exist_time;
    bar->game_object().set_active(true);
    if (bar->health) bar->health->set_fill_amount(percent);
    bar->is_show = true;
    enemy_list.push_back(bar);
    return;
  }
}

// Call this once per showing: the bar joins the pool even when it was not in the list, so a second
// call would queue it twice. Only the lists change here; the caller deals with hiding the bar.
void UI_Manager::Return_Enemy_statu(Enemy_statu* statu) {
  for (auto it = enemy_list.begin(); it != enemy_list.end(); ++it)
    if (it->get() == statu) {
      enemy_list.erase(it);
      // The erase has invalidated the iterator, so the loop must not go on.
      break;
    }
  enemy_statu_pool.push_back(statu);
}

// ---- Combo ----

void UI_Manager::Update_Combe_count() {
  ++Cur_Combo_count;
  Cur_Combo_exist_time = Combo_exist_time;
  // The first three hits only count and restart the timer; the number appears with the fourth.
  if (Cur_Combo_count < 4) return;
  if (!combo_ui) return;
  // A hit during the fade finishes it first, without its reset: the chain
  // goes on from the number shown.
  eng::tween::complete(*combo_ui, false);
  // The shake runs on the transform, apart from the fade on the alpha group, so it needs its own
  // call. Ending it first keeps the new shake from starting at a displaced position.
  eng::tween::complete(combo_ui->transform(), false);
  // Must come after the fade is completed, since that leaves the alpha at the fade's target of 0.
  combo_ui->alpha = 1;
  if (Combo_text) Combo_text->text = std::to_string(Cur_Combo_count);
  shake(combo_ui->transform(), 5);
}

// ---- Skills ----

void UI_Manager::set_fill(const eng::Ref<eng::Image>& a, const eng::Ref<eng::Image>& b,
                          float value) {
  if (a) a->set_fill_amount(value);
  if (b) b->set_fill_amount(value);
}

void UI_Manager::update_CD_Eye(float value) { set_fill(eye_skill_cd, PC_eye_skill_cd, value); }
void UI_Manager::update_CD_shose(float value) {
  set_fill(shoes_skill_cd, PC_shoes_skill_cd, value);
}
void UI_Manager::update_CD_card(float value) { set_fill(card_skill_cd, PC_card_skill_cd, value); }

void UI_Manager::refuse(const eng::Ref<eng::Image>& touch, const eng::Ref<eng::Image>& keys) {
  for (const eng::Ref<eng::Image>* overlay : {&touch, &keys}) {
    // The overlay is only the cooldown picture; shaking its parent moves the whole button.
    eng::Transform* button = *overlay ? (*overlay)->transform().parent() : nullptr;
    if (!button) continue;
    // Finishes a shake still running, so quick repeated refusals do not shift the button a little
    // further each time.
    eng::tween::complete(*button);
    shake(*button, 3);
  }
  if (auto* a = Audio_Manager::Instance.get()) a->Play_vxf_audio(Audio_Type::SFX, "UI_阻止按钮");
}

void UI_Manager::Interbal_eye() { refuse(eye_skill_cd, PC_eye_skill_cd); }
void UI_Manager::Interbal_shoes() { refuse(shoes_skill_cd, PC_shoes_skill_cd); }
void UI_Manager::Interbal_card() { refuse(card_skill_cd, PC_card_skill_cd); }

void UI_Manager::update_light_cd(float value) {
  if (!light_skill_cd) return;
  // Written as a negation so that NaN clears the text too, along with 0 and negative values.
  if (!(value > 0)) {
    light_skill_cd->text.clear();
    return;
  }
  // The shortest text that reads back as the same number (2.5, 3, 0.1).
  char buf[32];
  // to_chars writes no terminating zero, so the end of the text is taken from res.ptr. The
  // shortest form of a float fits easily in 32 characters.
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  light_skill_cd->text.assign(buf, res.ptr);
}

// ---- Buffs ----

int UI_Manager::Buff_slot(const std::string& Buff_name) {
  // The bound must stay equal to the number of entries in kBuffNames.
  for (int i = 0; i < 4; ++i)
    if (Buff_name == kBuffNames[i]) return i;
  return -1;
}

void UI_Manager::update_Buff_State(const std::string& Buff_name, bool is_cd) {
  int slot = Buff_slot(Buff_name);
  // The list comes from scene data and may be shorter than the four slots, so the index is checked
  // against its real size.
  if (slot < 0 || slot >= static_cast<int>(Buff_Icons.size()) || !Buff_Icons[slot]) return;
  Buff_Icons[slot]->color = is_cd ? eng::Color{0.5f, 0.5f, 0.5f, 1} : eng::Color{1, 1, 1, 1};
}

void UI_Manager::Update_Buff(const std::string& Buff_name, bool is_show) {
  int slot = Buff_slot(Buff_name);
  if (slot < 0 || slot >= static_cast<int>(Buff_Roots.size()) || !Buff_Roots[slot]) return;
  Buff_Roots[slot]->set_active(is_show);
}

// ---- Buttons and layouts ----

void UI_Manager::Show_Gun_btn() {
  // The shoot button takes the place of both attack buttons; Hide_Gun_btn is the exact reverse.
  if (shoot_btn) shoot_btn->set_active(true);
  if (attack_btn) attack_btn->set_active(false);
  if (Strong_btn) Strong_btn->set_active(false);
}

void UI_Manager::Hide_Gun_btn() {
  if (shoot_btn) shoot_btn->set_active(false);
  if (attack_btn) attack_btn->set_active(true);
  if (Strong_btn) Strong_btn->set_active(true);
}

void UI_Manager::Show_go_cue(bool on, bool exit_waits) {
  // Runs before the early return below, so the fade can change while the cue stays on: a call with
  // (true, false) followed by (true, true) takes the coverers from 1 to 0.3.
  for (auto& g : exit_coverers)
    if (g) g->alpha = on && exit_waits ? kExitCoverAlpha : 1.0f;
  // Repeated calls with the same state stop here, which also keeps the log to one line per
  // showing.
  if (!go_cue || go_cue->game_object().active_self() == on) return;
  go_cue->game_object().set_active(on);
  if (on) eng::Log::info("go cue");
}

void UI_Manager::Follow_device() {
  const auto* in = eng::InputSystem::current();
  if (!in) return;
  eng::InputDevice d = in->state().last_device();
  int now = static_cast<int>(d);
  if (now == followed_device_) return;
  // The first device read is only remembered; the layout is switched from the second one on.
  bool first = followed_device_ < 0;
  followed_device_ = now;
  if (!first) Show_layout(d == eng::InputDevice::Touch);
}

void UI_Manager::Show_layout(bool touch) {
  if (android_part) android_part->game_object().set_active(touch);
  if (pc_part) pc_part->game_object().set_active(!touch);
}

// ---- Panels ----

void UI_Manager::Open_setting_panel() {
  // The manager is preferred because Escape and the phone key act through it too; the direct
  // reference serves scenes that have none.
  if (auto* pm = Panel_Manger::Instance.get())
    pm->Open_panel("Pause");
  else if (setting_panel)
    setting_panel->Open_panel();
}

void UI_Manager::Open_named_panel(const std::string& panel_name) {
  if (auto* pm = Panel_Manger::Instance.get()) pm->Open_panel(panel_name);
}

void UI_Manager::Toggle_setting_panel() {
  // The bug panel has stopped time, and opening or closing another panel beneath it could disturb
  // the scale it is to give back.
  if (bug_shown_) return;  // the bug panel is closed by its own button only
  if (auto* pm = Panel_Manger::Instance.get()) {
    pm->Escape_action();
    return;
  }
  if (!setting_panel) return;
  if (setting_panel->is_open())
    setting_panel->Close_panel();
  else
    setting_panel->Open_panel();
}

void UI_Manager::Toggle_phone_panel() {
  Panel_Manger* pm = Panel_Manger::Instance.get();
  // There is no fallback here: without the manager the phone cannot be opened.
  if (!pm || bug_shown_) return;
  if (pm->cur_panel == Cur_Panel::Phone)
    pm->Close_Cur_Panel();
  else
    pm->Open_panel("phone");
}

void UI_Manager::Open_wine_panel() {
  if (auto* pm = Panel_Manger::Instance.get())
    pm->Open_panel("sucesses");
  else if (wine_panel)
    wine_panel->Open_panel();
}

void UI_Manager::Open_over_panel() {
  if (auto* pm = Panel_Manger::Instance.get())
    pm->Open_panel("over");
  else if (over_panel)
    over_panel->Open_panel();
}

// ---- Bug panel ----

void UI_Manager::Open_Bug_panel(const std::string& logtext) {
  // Saved for the first report only. A second one arriving while the panel is up would read the 0
  // set below, and closing would then leave the game frozen.
  if (!bug_shown_) scale_before_bug_ = eng::Time::time_scale();
  bug_shown_ = true;
  if (bug_panel) bug_panel->set_active(true);
  if (Bug_text) Bug_text->text = logtext;
  eng::Time::set_time_scale(0);
}

// Closing gives back the time scale the panel found: a report over the pause
// panel leaves the game paused.
void UI_Manager::close_bug_panel() {
  if (bug_panel) bug_panel->set_active(false);
  // The flag decides which scale to set, so it is cleared only afterwards.
  eng::Time::set_time_scale(bug_shown_ ? scale_before_bug_ : 1);
  bug_shown_ = false;
}
