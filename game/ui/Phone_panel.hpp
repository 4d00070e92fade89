#pragma once
// The phone: a modal panel on which the player switches four passive skills
// on and off during a fight (幻影 high refresh, 护盾 shield, 续航 revival,
// 激光 laser). The panel manager freezes the game while it is open, so the
// phone's two animators are driven here by real time. Closing it with four
// skills on unlocks 星核启动.
#include <string>
#include <vector>

#include "engine/scene/component.hpp"

namespace eng {
class Animator;
class Text;
}  // namespace eng

class Phone_panel : public eng::Behaviour {
  ENG_COMPONENT(Phone_panel)
 public:
  eng::Ref<eng::Animator> an;          // "Phone_Open", "Phone_Close"
  eng::Ref<eng::Animator> sanlian_an;  // decoration, reset to "New State" on closing
  bool is_open = false;                // set when opening starts, cleared when closing starts
  bool play_an = false;                // the phone's opening or closing animation runs
  eng::Ref<eng::GameObject> Skill_text;  // the description box
  eng::Ref<eng::Text> dration;           // the description
  std::vector<std::string> item_open;    // skills now on, each once, in the order switched on

  void visit_fields(eng::FieldVisitor& v) override;

  void Open_panle();
  void Close_panel();
  void enbale_Skill(const std::string& name);
  void distenbale_Skill(const std::string& name);
  void show_Text(const std::string& text);
  void hide_skill_text();
  void Complite_open();
  void Complite_Close();

  // The one-line description of a phone skill; empty for other names.
  static std::string Skill_description(const std::string& name);

 private:
  eng::Routine decoration_routine();
};
