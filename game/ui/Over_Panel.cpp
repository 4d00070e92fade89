/*
 * Opens the defeat panel over a paused game and passes its two buttons on to Game_Data. Open_panel
 * starts a coroutine that steps the animator by real time, and Complite_anim ends it by clearing
 * anim_over.
 */
#include "game/ui/Over_Panel.hpp"

#include "engine/anim/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/ui/Realtime_anim.hpp"

ENG_REGISTER_COMPONENT(Over_Panel);
ENG_METHOD(Over_Panel, Complite_anim);
ENG_METHOD(Over_Panel, back_menu);
ENG_METHOD(Over_Panel, replayer);

void Over_Panel::visit_fields(eng::FieldVisitor& v) { v.field("an", an); }

void Over_Panel::Open_panel() {
  if (auto* g = Game_Data::Instance.get()) g->Pause_Game();
  game_object().set_active(true);
  // True means still running here. It is set before the coroutine starts, because the coroutine's
  // condition reads it and would otherwise see the animation as finished.
  anim_over = true;
  if (an) an->play("Over_Open");
  start_coroutine(Advance_by_real_time(an, [this] { return anim_over; }));
}

void Over_Panel::back_menu() {
  if (auto* a = Audio_Manager::Instance.get()) a->Play_vxf_audio(Audio_Type::SFX, "UI_大按钮通用");
  if (auto* g = Game_Data::Instance.get()) g->Back_Main_menu();
}

void Over_Panel::replayer() {
  if (auto* a = Audio_Manager::Instance.get()) a->Play_vxf_audio(Audio_Type::SFX, "UI_大按钮通用");
  if (auto* g = Game_Data::Instance.get()) g->load_game_scene();
}
