#pragma once
// The boss's knockdown: built with the boss's skeleton (its state length is
// the animation's unscaled duration); bounces alternate "弹起_2", "弹起_1";
// landings make no sound, a re-launch plays "落地".
#include "game/audio/Audio_Manager.hpp"
#include "game/characters/Tumble_State_Base.hpp"

template <class Owner_type>
class Korvan_Tumble_state : public Tumble_State_Base {
 public:
  Korvan_Tumble_state(Owner_type* owner, state_Type_player type, const Spine_Anim_Asset* anim,
                      eng::SkeletonPlayer* skeleton)
      : Tumble_State_Base(owner, type, anim), Owner(owner) {
    spine = skeleton;
    if (anim) {
      spine_name = anim->name;
      spine_time = anim->duration;
    }
  }

  Owner_type* Owner;
  float rotate_height = 0.14f;

 protected:
  State_Base* Ground_state() const override { return Owner->onground; }
  float Rotate_height() const override { return rotate_height; }
  std::string Bounce_anim(int next_id) const override {
    return "弹起_" + std::to_string(next_id);
  }
  void Contact_sound() override {}
  void Relaunch_extras() override {
    if (auto* a = Audio_Manager::Instance.get()) a->Play_Random_auido("落地");
  }
};
