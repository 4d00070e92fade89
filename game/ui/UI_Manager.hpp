#pragma once
// The fight HUD's manager. The fighters report to it (health, energy,
// shield, cooldowns, buffs, the combo counter, enemy bars) and it owns the
// panels. The drawn HUD comes with its own issue; until then it keeps the
// last reported values, which the fighters' tests read.
#include <string>

#include "engine/scene/component.hpp"
#include "game/core/SigleManger.hpp"

class Character;

class UI_Manager : public SigleManger_Mono<UI_Manager> {
  ENG_COMPONENT(UI_Manager)
 public:
  void Update_Player_Mp(float cur_mp, float max_mp);
  void Update_Player_health(float Percent);
  void Update_Player_shield(float Percent);
  void update_Buff_State(const std::string& Buff_name, bool is_cd);
  void update_CD_Eye(float value) { eye_cd = value; }
  void update_CD_card(float value) { card_cd = value; }
  void update_CD_shose(float value) { shoes_cd = value; }
  void Update_Combe_count() { ++combo_count; }
  void Update_Enemy_health(Character* enemy, float fraction);
  void Interbal_eye() { ++refusals; }
  void Interbal_card() { ++refusals; }
  void Interbal_shoes() { ++refusals; }
  // The pause panel behind the settings button: open it, or close it when it shows.
  void Toggle_setting_panel();
  // The end panels (victory, defeat); each pauses the game.
  void Open_wine_panel();
  void Open_over_panel();
  // The touch layout on a phone, the keyboard layout elsewhere.
  void Show_layout(bool touch) { touch_layout = touch; }

  // Last reported values.
  float player_health = 1, player_mp = 1, player_shield = 0;
  float eye_cd = 0, card_cd = 0, shoes_cd = 0;
  int combo_count = 0;
  int refusals = 0;
  float last_enemy_health = 1;
  bool setting_panel_open = false;
  bool wine_panel_open = false, over_panel_open = false;
  bool touch_layout = false;
};
