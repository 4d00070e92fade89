#include "game/ui/Pause_Panel.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/level/Game_Data.hpp"

ENG_REGISTER_COMPONENT(Pause_Panel);
ENG_METHOD(Pause_Panel, Open_panel);
ENG_METHOD(Pause_Panel, Close_panel);
ENG_METHOD(Pause_Panel, Back_Menu);

namespace {
void play_ui_sound(const char* name) {
  if (auto* a = Audio_Manager::Instance.get()) a->Play_vxf_audio(Audio_Type::SFX, name);
}
}  // namespace

bool Pause_Panel::is_open() const { return game_object().active_self(); }

void Pause_Panel::Open_panel() {
  Game_Data* g = Game_Data::Instance.get();
  if (g && g->game_end) return;
  game_object().set_active(true);
  play_ui_sound("UI_暂停按钮");
  if (g) g->Pause_Game();
}

void Pause_Panel::Close_panel() {
  if (auto* g = Game_Data::Instance.get()) g->Unpuase_Game();
  play_ui_sound("UI_大按钮通用");
  game_object().set_active(false);
}

void Pause_Panel::Back_Menu() {
  Close_panel();
  play_ui_sound("UI_大按钮通用");
  if (auto* g = Game_Data::Instance.get()) g->Back_Main_menu();
}
