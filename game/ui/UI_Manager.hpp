#pragma once
// The fight HUD. Every value on it is pushed in by whoever owns the value
// (the player, the enemies, the skills, the phone panel, Exception_handle); the
// only work it does on its own each frame is the combo timeout and the FPS
// label, and each enemy bar runs its own expiry.
//
// Two copies of the skill buttons exist: the touch layout (android_part) and
// the keyboard layout (pc_part); the session shows one of them. Cooldown
// overlays are set in both at once, so switching layouts shows the truth.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/prefab.hpp"
#include "game/core/SigleManger.hpp"
#include "game/ui/Head_Data.hpp"

namespace eng {
class AlphaGroup;
class Image;
class Text;
}  // namespace eng
class Character;
class Enemy_statu;
class Pause_Panel;
class Sucesses_Panel;
class Over_Panel;

class UI_Manager : public SigleManger_Mono<UI_Manager> {
  ENG_COMPONENT(UI_Manager)
 public:
  eng::Ref<eng::Image> health_slider;
  eng::Ref<eng::Image> magic_slider;
  // Cooldown overlays of the touch layout (each a direct child of its button:
  // the refusal shake moves the overlay's parent).
  eng::Ref<eng::Image> eye_skill_cd, shoes_skill_cd, card_skill_cd;
  // The same overlays on the keyboard layout's key hints.
  eng::Ref<eng::Image> PC_eye_skill_cd, PC_shoes_skill_cd, PC_card_skill_cd;
  eng::Ref<eng::Image> Shield_slider;
  eng::Ref<eng::Transform> android_part, pc_part;
  eng::Ref<eng::Text> Combo_text;
  eng::Ref<eng::AlphaGroup> combo_ui;  // kept active at alpha 0 until the 4th hit
  int Cur_Combo_count = 0;
  float enemy_stuta_exist_time = 3;  // seconds a bar stays after its last update
  float Combo_exist_time = 1.5f;     // seconds allowed between two hits of a chain
  float Cur_Combo_exist_time = 0;
  eng::Ref<eng::Transform> enemy_statu_contain;
  std::vector<eng::Ref<Enemy_statu>> enemy_list;       // shown, in the order taken
  std::deque<eng::Ref<Enemy_statu>> enemy_statu_pool;  // idle, first in first out
  eng::PrefabRef statu_prefab;                         // an inactive Enemy_statu
  std::vector<eng::Ref<eng::GameObject>> Buff_Roots;   // slot order: 护盾 激光 续航 幻影
  std::vector<eng::Ref<eng::Image>> Buff_Icons;
  std::vector<Head_Data> head_List;
  eng::Ref<eng::Text> light_skill_cd;
  eng::Ref<eng::GameObject> attack_btn, Strong_btn, shoot_btn;
  eng::Ref<eng::Text> fps_text;
  float last_time = 0;  // game time of the last FPS refresh
  eng::Ref<eng::GameObject> bug_panel;
  eng::Ref<eng::Text> Bug_text;
  eng::Ref<Pause_Panel> setting_panel;
  eng::Ref<Sucesses_Panel> wine_panel;
  eng::Ref<Over_Panel> over_panel;

  void visit_fields(eng::FieldVisitor& v) override;
  void start() override;
  void update() override;

  void Update_Player_health(float Percent);
  void Update_Player_shield(float Percent);
  void Update_Player_Mp(float cur_mp, float max_mp);  // tweened over 0.2 s
  void Update_Enemy_health(Character* enemy, float percent);
  void Return_Enemy_statu(Enemy_statu* statu);
  void Update_Combe_count();
  void update_CD_Eye(float value);
  void update_CD_shose(float value);
  void update_CD_card(float value);
  void Interbal_eye();
  void Interbal_shoes();
  void Interbal_card();
  void update_light_cd(float value);
  void update_Buff_State(const std::string& Buff_name, bool is_cd);
  void Update_Buff(const std::string& Buff_name, bool is_show);
  void Show_Gun_btn();
  void Hide_Gun_btn();
  void Open_Bug_panel(const std::string& logtext);
  void close_bug_panel();
  void Open_setting_panel();
  std::string Get_Head_Icon(enemy_name name) const;  // empty when the table has none

  // The HUD's phone, achievements and help buttons: through the panel manager.
  void Open_named_panel(const std::string& panel_name);

  // What the session and the input reader call.
  // Escape: closes the open panel, or opens the pause panel when none is open.
  void Toggle_setting_panel();
  // P or the pad's Back: opens the phone, or closes it when it is open.
  void Toggle_phone_panel();
  void Open_wine_panel();
  void Open_over_panel();
  void Show_layout(bool touch);  // touch layout on, keyboard layout off, or the reverse
  // The layout follows the device in use: a pad press hides the touch
  // layout, a touch brings it back, a key shows the keyboard's. The layout
  // chosen at the start stays until the first such change.
  void Follow_device();
  // The "GO →" cue at the right edge: shown when a room's way on opens,
  // blinking in real time until hidden.
  eng::Ref<eng::Text> go_cue;
  // What stands over a room's exit at the bottom right (the skill keys):
  // faded while an exit waits to be walked into, so the exit shows.
  std::vector<eng::Ref<eng::AlphaGroup>> exit_coverers;
  void Show_go_cue(bool on, bool exit_waits = false);

  // "FPS:" and the rate of one frame with two decimals.
  static std::string Fps_text(float frame_time);
  // Buff slot of a name; -1 for a name that is no buff.
  static int Buff_slot(const std::string& Buff_name);

 private:
  // Both overlays of a skill: set, or shake their buttons as a refusal.
  static void set_fill(const eng::Ref<eng::Image>& a, const eng::Ref<eng::Image>& b, float value);
  void refuse(const eng::Ref<eng::Image>& touch, const eng::Ref<eng::Image>& keys);

  bool bug_shown_ = false;
  float scale_before_bug_ = 1;  // the time scale the bug panel found (a panel may be open)
  int followed_device_ = -1;  // the device the layout last followed; -1: none yet
};
