#pragma once
// A fighter's hit detector. At the striking moment of an attack it collects
// the opponents whose model collider lies in a circle in front of the
// fighter and hands them to the owner's Attack_JustHeight, which applies its
// own depth test and the damage.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

class Character;

class Attack_Trigger : public eng::Behaviour {
  ENG_COMPONENT(Attack_Trigger)
 public:
  eng::Ref<Character> Owner;
  std::vector<Character*> temp_character;  // what the last check found
  eng::Vec2 offset;      // circle centre from the detector; x mirrored by facing
  float radious = 0.6f;
  eng::Vec2 shoot_point; // shot box centre; x mirrored
  eng::Vec2 shoot_size;

  void visit_fields(eng::FieldVisitor& v) override;

  // The player's strike: enemy models ("E_modle") in the circle; each
  // collider's parent object is the enemy.
  void Check_enemy();
  // Enemies' strikes: the player's model ("P_modle"), two levels below it.
  void Check_Player();
  // A shot: the first enemy body ("Enemy") in the shot box, hurt directly.
  void Shoot_Check_enemy();

  eng::Vec2 Circle_center() const;
};
