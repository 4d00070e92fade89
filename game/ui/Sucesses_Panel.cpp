/*
 * Opens the victory panel, pausing the game through Game_Data and showing its play time, and leads
 * back to the main menu through the same object.
 */
#include "game/ui/Sucesses_Panel.hpp"

#include <cstdio>

#include "engine/anim/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/level/Game_Data.hpp"

ENG_REGISTER_COMPONENT(Sucesses_Panel);
ENG_METHOD(Sucesses_Panel, Complite_anim);
ENG_METHOD(Sucesses_Panel, Back_main_menu);

void Sucesses_Panel::visit_fields(eng::FieldVisitor& v) {
  v.field("Game_time", Game_time);
  v.field("an", an);
}

std::string Sucesses_Panel::time_text(float seconds) {
  // Drops the fraction and turns negatives into 0: 83.9 shows "01 : 23", and 6000 shows "100 :
  // 00".
  long whole = seconds > 0 ? static_cast<long>(seconds) : 0;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02ld : %02ld", whole / 60, whole % 60);
  return buf;
}

void Sucesses_Panel::Open_panel() {
  game_object().set_active(true);
  // True while the opening runs; Complite_anim clears it.
  anim_over = true;
  if (an) an->play("Sucesses_Open");
  Game_Data* g = Game_Data::Instance.get();
  if (g) g->Pause_Game();
  if (Game_time) Game_time->text = time_text(g ? g->Game_time : 0);
}

void Sucesses_Panel::Back_main_menu() {
  if (auto* a = Audio_Manager::Instance.get()) a->Play_vxf_audio(Audio_Type::SFX, "UI_大按钮通用");
  if (auto* g = Game_Data::Instance.get()) g->Back_Main_menu();
}
