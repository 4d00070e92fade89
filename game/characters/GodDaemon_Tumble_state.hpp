/*
 * Fits the shared knockdown flight of Tumble_State_Base to any owner type that has an
 * onground_state member.
 */
#pragma once
// The god-demon's knockdown: bounces alternate "弹起1" and "弹起2".
#include "engine/core/log.hpp"
#include "game/characters/Tumble_State_Base.hpp"

template <class Owner_type>
class GodDaemon_Tumble_state : public Tumble_State_Base {
 public:
  GodDaemon_Tumble_state(Owner_type* owner, state_Type_player type, const Spine_Anim_Asset* anim)
      : Tumble_State_Base(owner, type, anim), Owner(owner) {}

  Owner_type* Owner;
  float rotate_height = 0.14f;

 protected:
  // Read from the owner at each call, so onground_state may be built after this state.
  State_Base* Ground_state() const override { return Owner->onground_state; }
  float Rotate_height() const override { return rotate_height; }
  // The numbers cross over: 2 gives "弹起1", anything else "弹起2".
  std::string Bounce_anim(int next_id) const override { return next_id == 2 ? "弹起1" : "弹起2"; }
  void After_bounce() override { eng::Log::info("hit_ground_addfoce"); }
};
