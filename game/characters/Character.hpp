#pragma once
// The fighter base (its full behaviour comes with the fighters). What the
// state machine needs lives here already: the mirrored state type, the
// animation players and the machine itself.
#include "engine/anim/players.hpp"
#include "engine/scene/component.hpp"
#include "game/core/State_Machine.hpp"

namespace eng {
class Rigidbody2D;
}

class Character : public eng::Behaviour {
  ENG_COMPONENT(Character)
 public:
  state_Type_player Cur_state = state_Type_player::idle;  // mirrors the current state's type
  bool is_spine = true;                                   // skeletal-animated owner

  State_Machine SM;
  eng::SkeletonPlayer* spine = nullptr;  // the skeleton player on anim_trans
  eng::FramePlayer* an = nullptr;
  eng::Rigidbody2D* rb = nullptr;

  // The owner's skeleton player, looked up when a state has none at hand.
  virtual eng::SkeletonPlayer* Get_spine() { return spine; }

  void visit_fields(eng::FieldVisitor& v) override { v.field("is_spine", is_spine); }
};
