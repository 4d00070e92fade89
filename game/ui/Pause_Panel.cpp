/*
 * Shows and hides the fight's pause panel and passes its controls on to the audio managers and
 * Game_Data. Opening loads the stored volumes into the sliders and then pauses the game; closing
 * resumes it, hides the panel and tells Panel_Manger. Each slider has two kinds of handler: the
 * Change methods touch only the icons, the Set methods the real volume. Every manager is looked up
 * at the time of the call and skipped when absent.
 */
#include "game/ui/Pause_Panel.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "game/audio/Audio_2_Manager.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/core/ArchiveData_manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/ui/Panel_Manger.hpp"
#include "game/ui/Volume_icon.hpp"

ENG_REGISTER_COMPONENT(Pause_Panel);
ENG_METHOD(Pause_Panel, Open_panel);
ENG_METHOD(Pause_Panel, Close_panel);
ENG_METHOD(Pause_Panel, Back_Menu);
ENG_METHOD(Pause_Panel, Change_bgm_volume);
ENG_METHOD(Pause_Panel, Change_sxf_volume);
ENG_METHOD(Pause_Panel, Set_bgm_volume);
ENG_METHOD(Pause_Panel, Set_sxf_volume);
ENG_METHOD(Pause_Panel, Rule_unhurt);
ENG_METHOD(Pause_Panel, Rule_addspeed);
ENG_METHOD(Pause_Panel, Rule_heightdamage);
ENG_METHOD(Pause_Panel, Rule_Skill_Uncd);

namespace {
void play_ui_sound(const char* name) {
  if (auto* a = Audio_Manager::Instance.get()) a->Play_vxf_audio(Audio_Type::SFX, name);
}
}  // namespace

void Pause_Panel::visit_fields(eng::FieldVisitor& v) {
  v.field("bgm_slider", bgm_slider);
  v.field("sxf_slider", sxf_slider);
  v.field("bgm_icon_true", bgm_icon_true);
  v.field("bgm_icon_fales", bgm_icon_fales);
  v.field("sxf_icon_true", sxf_icon_true);
  v.field("sxf_icon_fales", sxf_icon_fales);
  v.field("bgm_icon", bgm_icon);
  v.field("sxf_icon", sxf_icon);
  v.field("bgm_true", bgm_true);
  v.field("sxf_true", sxf_true);
  v.field("rule_switches", rule_switches);
}

// Decided at compile time: a build that defines NDEBUG, as release builds usually do, gets false
// and awake hides the rule switches.
bool Pause_Panel::development_build() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

void Pause_Panel::awake() {
  if (rule_switches) rule_switches->set_active(development_build());
}

// The object's own active flag is the only record of being open. Panel_Manger reads it right after
// Open_panel to learn whether the panel refused.
bool Pause_Panel::is_open() const { return game_object().active_self(); }

void Pause_Panel::Open_panel() {
  Game_Data* g = Game_Data::Instance.get();
  // Returning before set_active leaves the panel hidden, which is how the caller sees the refusal.
  // Without a Game_Data the panel still opens but pauses nothing.
  if (g && g->game_end) return;
  game_object().set_active(true);
  // The sliders show the stored volumes (a menu may have changed them).
  if (auto* save = ArchiveData_manager::Instance.get())
    Update_Slider(save->Get_Bgm_Volume(), save->Get_Sxf_Volume());
  play_ui_sound("UI_暂停按钮");
  if (g) g->Pause_Game();
}

void Pause_Panel::Close_panel() {
  if (auto* g = Game_Data::Instance.get()) g->Unpuase_Game();
  play_ui_sound("UI_大按钮通用");
  game_object().set_active(false);
  // Panel_Manger has to hear of every close, including one from the panel's own button, or
  // cur_panel would stay on pasue and block the other panels.
  if (auto* pm = Panel_Manger::Instance.get()) pm->pause_closed();
}

void Pause_Panel::Back_Menu() {
  // Closing first resumes the game and clears the manager's record before Game_Data leaves for the
  // menu.
  Close_panel();
  play_ui_sound("UI_大按钮通用");
  if (auto* g = Game_Data::Instance.get()) g->Back_Main_menu();
}

// The slider handlers and Update_Slider change the same icon the same way:
// a muted mark that hid itself above 0 while Update_Slider swapped its
// sprite would show "on" while muted after a reopen.
void Pause_Panel::Change_bgm_volume(float voluem) {
  Volume_icon::update(voluem, bgm_true, bgm_icon, bgm_icon_true, bgm_icon_fales);
}
void Pause_Panel::Change_sxf_volume(float voluem) {
  Volume_icon::update(voluem, sxf_true, sxf_icon, sxf_icon_true, sxf_icon_fales);
}

// The silent setters fire no callbacks, so opening the panel does not store the volumes again; the
// icon handlers are called directly instead.
void Pause_Panel::Update_Slider(float bgm, float Sxf) {
  if (bgm_slider) bgm_slider->set_value_without_notify(bgm);
  if (sxf_slider) sxf_slider->set_value_without_notify(Sxf);
  Change_sxf_volume(Sxf);
  Change_bgm_volume(bgm);
}

// The two managers are told independently, so one being absent does not keep the other from
// getting the value.
void Pause_Panel::Set_bgm_volume(float value) {
  if (auto* a = Audio_Manager::Instance.get()) a->Change_Bgm_volume(value);
  if (auto* a = Audio_2_Manager::Instance.get()) a->Change_Bgm_volume(value);
}

void Pause_Panel::Set_sxf_volume(float value) {
  if (auto* a = Audio_Manager::Instance.get()) a->Change_Sxf_volume(value);
  if (auto* a = Audio_2_Manager::Instance.get()) a->Change_Sxf_volume(value);
}

// This and the three switches below keep no state here; the value goes to Game_Data, and without
// one the toggle has no effect.
void Pause_Panel::Rule_unhurt(bool on) {
  if (auto* g = Game_Data::Instance.get()) g->unhurt_action(on);
}
void Pause_Panel::Rule_addspeed(bool on) {
  if (auto* g = Game_Data::Instance.get()) g->addspeed_action(on);
}
void Pause_Panel::Rule_heightdamage(bool on) {
  if (auto* g = Game_Data::Instance.get()) g->heightdamage_action(on);
}
void Pause_Panel::Rule_Skill_Uncd(bool on) {
  if (auto* g = Game_Data::Instance.get()) g->Skill_Uncd_action(on);
}
