#pragma once
// The brawler's knockdown: the flight of Tumble_State_Base as it stands.
// Bounces play "弹起1", its own animation, "弹起1", ...
#include "game/characters/Tumble_State_Base.hpp"

template <class Owner_type>
class Man_Tumble_state : public Tumble_State_Base {
 public:
  Man_Tumble_state(Owner_type* owner, state_Type_player type, const Spine_Anim_Asset* anim)
      : Tumble_State_Base(owner, type, anim), Owner(owner) {}

  Owner_type* Owner;
  float rotate_height = 0.14f;  // raised floor line for the first contact of a spinning body

 protected:
  State_Base* Ground_state() const override { return Owner->onground_state; }
  float Rotate_height() const override { return rotate_height; }
};
