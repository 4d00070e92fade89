/*
 * Plugs the owner's ground state, an adjustable spin margin and the log calls into the base's
 * hooks, leaving the flight itself to the base.
 */
#pragma once
// The swing-fist enemy's knockdown: the brawler's, with two log lines.
#include "engine/core/log.hpp"
#include "game/characters/Tumble_State_Base.hpp"

template <class Owner_type>
class Tumble_state_sway : public Tumble_State_Base {
 public:
  Tumble_state_sway(Owner_type* owner, state_Type_player type, const Spine_Anim_Asset* anim)
      : Tumble_State_Base(owner, type, anim), Owner(owner) {}

  Owner_type* Owner;
  float rotate_height = 0.14f;

 protected:
  State_Base* Ground_state() const override { return Owner->onground_state; }
  // Feeds the public field into the base's spin line: launched at height 1, a spinning body lands
  // at 1.14.
  float Rotate_height() const override { return rotate_height; }
  void Contact_begin() override { eng::Log::info("hit_ground"); }
  void Exit_extras() override { eng::Log::info("exit_tumbel"); }
};
