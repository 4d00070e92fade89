#pragma once
// The defeat panel. It opens while the game is frozen, so it drives its own
// animator by real time until the animation's end event. Its buttons replay
// the fight ("重新开始", focused first: Enter or A retries) or go back to the
// main menu.
#include "engine/scene/component.hpp"

namespace eng {
class Animator;
}

class Over_Panel : public eng::Behaviour {
  ENG_COMPONENT(Over_Panel)
 public:
  bool anim_over = false;      // the panel's animation is still running
  eng::Ref<eng::Animator> an;  // the panel's animator, stepped by real time

  void visit_fields(eng::FieldVisitor& v) override;
  void Open_panel();
  void Complite_anim() { anim_over = false; }
  void back_menu();
  void replayer();
};
