#pragma once
// The victory panel: freezes the game and shows the time the fight took as
// minutes and seconds ("01 : 23"). Its animator runs on real time (set in
// the panel's data), since the game is frozen while it plays.
#include <string>

#include "engine/scene/component.hpp"

namespace eng {
class Animator;
class Text;
}  // namespace eng

class Sucesses_Panel : public eng::Behaviour {
  ENG_COMPONENT(Sucesses_Panel)
 public:
  eng::Ref<eng::Text> Game_time;  // the time taken
  bool anim_over = false;
  eng::Ref<eng::Animator> an;

  void visit_fields(eng::FieldVisitor& v) override;
  void Open_panel();
  void Complite_anim() { anim_over = false; }
  void Back_main_menu();

  // "MM : SS" of a play time in seconds; minutes may pass 99.
  static std::string time_text(float seconds);
};
