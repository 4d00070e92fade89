/*
 * Handles the main menu's button presses and slider moves, each through a method registered by
 * name with ENG_METHOD. A volume change goes from the slider to the speaker icon and on to the
 * save manager, while update_slide carries values the other way, onto the sliders and icons.
 * Starting the fight is a coroutine that polls anim_compite every frame before it loads
 * next_scene. Two flags hold the state between calls: loading_ lets only one start through, and
 * open_teach tells which way the tutorial cover goes next.
 */
#include "game/ui/Menu_Panel.hpp"

#include "engine/anim/animator.hpp"
#include "engine/app/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/alpha_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/core/ArchiveData_manager.hpp"
#include "game/ui/Volume_icon.hpp"

ENG_REGISTER_COMPONENT(Menu_Panel);
ENG_METHOD(Menu_Panel, Player_game);
ENG_METHOD(Menu_Panel, quit_game);
ENG_METHOD(Menu_Panel, Change_bgm_volume);
ENG_METHOD(Menu_Panel, Change_sxf_volume);
ENG_METHOD(Menu_Panel, Clear_data);
ENG_METHOD(Menu_Panel, teach_action);
ENG_METHOD(Menu_Panel, Close_teach);

namespace {
constexpr float kCoverFade = 0.3f;
void play_button_sound() {
  if (auto* a = Audio_Manager::Instance.get()) a->Play_vxf_audio(Audio_Type::SFX, "UI_大按钮通用");
}
}  // namespace

void Menu_Panel::visit_fields(eng::FieldVisitor& v) {
  v.field("teach_caver", teach_caver);
  v.field("teachbtn_text", teachbtn_text);
  v.field("open_teach", open_teach);
  v.field("anim_compite", anim_compite);
  v.field("bgm_source", bgm_source);
  v.field("bgm_icon_true", bgm_icon_true);
  v.field("bgm_icon_fales", bgm_icon_fales);
  v.field("sxf_icon_true", sxf_icon_true);
  v.field("sxf_icon_fales", sxf_icon_fales);
  v.field("bgm_icon", bgm_icon);
  v.field("sxf_icon", sxf_icon);
  v.field("bgm_true", bgm_true);
  v.field("sxf_true", sxf_true);
  v.field("bgm_slider", bgm_slider);
  v.field("sxf_slider", sxf_slider);
  v.field("Dad_Car", Dad_Car);
  v.field("Button_Contain", Button_Contain);
  v.field("next_scene", next_scene);
}

void Menu_Panel::awake() {
  SigleManger_Mono::awake();
  // A second instance stops here, so only the registered menu touches the global time scale.
  if (is_duplicate()) return;
  eng::Time::set_time_scale(1);  // a fight may have left the game frozen
}

void Menu_Panel::Player_game() {
  play_button_sound();
  eng::Time::set_time_scale(1);
  // Nothing here clears loading_ again, so later presses play the sound but start no second
  // Load_Scene.
  if (loading_) return;  // a second press waits with the first
  loading_ = true;
  start_coroutine(Load_Scene());
}

eng::Routine Menu_Panel::Load_Scene() {
  // Gives up one frame even when the intro has already ended, so the scene never loads inside the
  // button's own call.
  co_await eng::next_frame();
  while (!anim_compite) co_await eng::next_frame();
  eng::Log::info("start " + next_scene);
  eng::world().load_scene(next_scene);
}

void Menu_Panel::quit_game() {
  play_button_sound();
  if (eng::Engine* e = eng::Engine::current()) e->request_quit();
}

// The music volume also goes straight to the menu's own source, so the change is heard while
// dragging; the effects handler below has no source to set and only updates icon and save.
void Menu_Panel::Change_bgm_volume(float voluem) {
  Volume_icon::update(voluem, bgm_true, bgm_icon, bgm_icon_true, bgm_icon_fales);
  if (bgm_source) bgm_source->set_volume(voluem);
  if (auto* save = ArchiveData_manager::Instance.get()) save->Set_Bgm_Volume(voluem);
}

void Menu_Panel::Change_sxf_volume(float voluem) {
  Volume_icon::update(voluem, sxf_true, sxf_icon, sxf_icon_true, sxf_icon_fales);
  if (auto* save = ArchiveData_manager::Instance.get()) save->Set_Sxf_Volume(voluem);
}

// Moves the sliders without firing their change callbacks, so showing a volume does not store it
// again. The icons therefore have to be updated by hand here.
void Menu_Panel::update_slide(float bgm, float sxf) {
  if (bgm_slider) bgm_slider->set_value_without_notify(bgm);
  if (sxf_slider) sxf_slider->set_value_without_notify(sxf);
  Volume_icon::update(sxf, sxf_true, sxf_icon, sxf_icon_true, sxf_icon_fales);
  Volume_icon::update(bgm, bgm_true, bgm_icon, bgm_icon_true, bgm_icon_fales);
}

// The save file goes; a fresh one with the default volumes takes its place
// at once (the game always expects one), and the sliders show those defaults.
void Menu_Panel::Clear_data() {
  auto* save = ArchiveData_manager::Instance.get();
  if (!save) return;
  save->Clear_Archivedata();
  AchiveData defaults;
  save->Save_Data(defaults);
  // set_value, unlike the silent setter in update_slide, lets the slider's listeners hear about
  // the default.
  if (bgm_slider) bgm_slider->set_value(defaults.Bgm_Volume);
  if (sxf_slider) sxf_slider->set_value(defaults.Sxf_Volume);
}

// open_teach holds the old state until the last line. From false, the cover fades to alpha 1,
// starts blocking pointers and the button text turns grey; then the flag becomes true.
void Menu_Panel::teach_action() {
  if (teach_caver) {
    eng::AlphaGroup& cover = *teach_caver;
    // Ends a fade still running from a quick earlier press, so two fades do not pull at the same
    // alpha.
    eng::tween::complete(cover);
    eng::tween::fade(cover, open_teach ? 0.0f : 1.0f, kCoverFade);
    // The cover takes the pointers only while it shows (a click closes it).
    cover.blocks_pointers = !open_teach;
  }
  if (teachbtn_text)
    teachbtn_text->color = open_teach ? eng::Color{1, 1, 1, 1} : eng::Color{0.5f, 0.5f, 0.5f, 1};
  // Flipped last because the cover and the text colour above both read the state before the press.
  open_teach = !open_teach;
}

void Menu_Panel::Close_teach() {
  // teach_action is a toggle, so without this check a close request on a hidden cover would open
  // it.
  if (open_teach) teach_action();
}
