#pragma once
// A trigger area that drops an enemy beside the player when the player walks
// in: the first one 3.2 units to the chosen side whatever the walls, and, if
// asked, a second one a second later on the same side, held inside the
// room's edge markers. It fires once.
#include "engine/scene/component.hpp"

class Baby_control;

class Rush_Man_Spanw : public eng::Behaviour {
  ENG_COMPONENT(Rush_Man_Spanw)
 public:
  eng::Ref<Baby_control> Rush_man, Rush_man_2;  // inactive in the scene until released
  bool IS_left = false;      // appear on the player's left facing right; else right facing left
  bool is_spawn = false;     // fired; never again
  bool Delay_Spawn = false;  // the second enemy comes too

  void visit_fields(eng::FieldVisitor& v) override;
  void on_trigger_enter(eng::Collider2D& other) override;

  static constexpr float kSideGap = 3.2f;  // how far from the player they appear

 private:
  eng::Routine Delay_Spawn_Thiref(eng::Ref<eng::Transform> target);
};
