#pragma once
// The achievements: a sheet of paper that slides in listing all fifteen,
// each ticked when unlocked, which the player drags or scrolls up and down
// within two limits; and the pop-ups that announce an unlock, several at
// once if need be.
//
// The panel and a pop-up shown while the game is frozen drive their
// animators by real time. The paper's limits and the pointer are measured
// in canvas units (the canvas is 1080 high on every screen at least as wide
// as 16:9), so the sheet scrolls the same whatever the camera does.
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/prefab.hpp"
#include "game/core/Achievement.hpp"

namespace eng {
class Animator;
class Text;
}  // namespace eng

// The name an achievement is shown under (rows and pop-ups).
std::string Achievement_display_text(Achievement a);

class Achievement_Item : public eng::Behaviour {
  ENG_COMPONENT(Achievement_Item)
 public:
  eng::Ref<eng::Text> achievement_name_txt;
  eng::Ref<eng::GameObject> Complite_icon;  // the tick
  bool is_complite = false;
  Achievement achi_name = Achievement::星核启动;

  void visit_fields(eng::FieldVisitor& v) override;
  void update_Text_inifo(Achievement _achi_name, bool _is_complite);
};

class Achievement_Panel : public eng::Behaviour {
  ENG_COMPONENT(Achievement_Panel)
 public:
  eng::Ref<eng::Animator> an;  // "Achievement_Open", "Achievement_Close"
  eng::Ref<eng::Transform> Contain;       // parent of the rows
  eng::PrefabRef Achievement_text;        // one row (an Achievement_Item)
  std::vector<eng::Ref<Achievement_Item>> achievement_list;  // rows in enum order
  std::vector<Achievement> all_achievement;
  eng::Ref<eng::Transform> Text;      // the text layer that moves with the paper
  eng::Ref<eng::Transform> paper;
  eng::Ref<eng::Transform> hand_pos;  // carries the paper away when closing
  float mous_offset_y = 0;            // paper y minus pointer y when pressed
  float hand_offset_y = 0;            // paper y minus hand y at creation
  float Top_Height = 560;             // highest paper y (canvas units): the last rows show
  float Botton_Height = 0;            // lowest paper y: the sheet's top shows
  float scroll_speed = 7200;          // canvas units per second per wheel unit
  bool is_open = false;
  bool play_an = false;
  bool update_paper = false;
  bool mouse_down = false;
  bool is_Close_state = false;
  float mouse_scroll_value = 0;

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;

  void open_panel();
  void Close_Panel();
  void Complite_open();
  void complite_close();
  void Down_action();
  void Up_action();
  void Update_List();
  void inite_List();

 private:
  void start_anim_routine();
  eng::Routine scroll_routine();
  void put_paper(float y);
  // The y of the pointer holding the paper, in the paper's parent's units.
  bool pointer_y(float& y) const;
  int drag_pointer_ = -1;
};

class Achievement_show : public eng::Behaviour {
  ENG_COMPONENT(Achievement_show)
 public:
  eng::Ref<eng::Animator> an;  // "Achievement_item"
  eng::Ref<eng::Text> Achievement_txt;
  bool play_an = false;
  bool is_coroutine = false;
  bool inite = false;

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;
  void update() override;
  void Set_text_data(const std::string& name);
  void Destroy_self() { play_an = false; }

 private:
  eng::Routine realtime_routine();
  bool routine_running_ = false;
};

class Show_Achievement_root : public eng::Behaviour {
  ENG_COMPONENT(Show_Achievement_root)
 public:
  eng::PrefabRef archievement_item;  // an Achievement_show

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;
  void on_destroy() override;
  void spawn_item(Achievement name);
};
