#include "game/ui/UI_Manager.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/registry.hpp"
#include "game/level/Game_Data.hpp"

ENG_REGISTER_COMPONENT(UI_Manager);

void UI_Manager::Update_Player_Mp(float cur_mp, float max_mp) {
  player_mp = max_mp > 0 ? cur_mp / max_mp : 0;
}

void UI_Manager::Update_Player_health(float Percent) { player_health = Percent; }
void UI_Manager::Update_Player_shield(float Percent) { player_shield = Percent; }

void UI_Manager::update_Buff_State(const std::string& Buff_name, bool is_cd) {
  eng::Log::info("buff " + Buff_name + (is_cd ? " cd" : " on"));
}

void UI_Manager::Update_Enemy_health(Character*, float fraction) { last_enemy_health = fraction; }

void UI_Manager::Toggle_setting_panel() {
  Game_Data* g = Game_Data::Instance.get();
  if (setting_panel_open) {
    setting_panel_open = false;
    if (g) g->Unpuase_Game();
  } else if (!g || !g->game_end) {
    setting_panel_open = true;
    if (g) g->Pause_Game();
  }
}

void UI_Manager::Open_wine_panel() {
  wine_panel_open = true;
  if (auto* g = Game_Data::Instance.get()) g->Pause_Game();
}

void UI_Manager::Open_over_panel() {
  over_panel_open = true;
  if (auto* g = Game_Data::Instance.get()) g->Pause_Game();
}
