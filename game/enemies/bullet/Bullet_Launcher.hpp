#pragma once
// Puts a gun on a fighter (the fat bronze man of the wave room): while the
// fighter is on its feet and the player stands roughly on its line (the
// same depth band) ahead of it, it fires one Bullet along its facing, then
// waits fire_cd before the next. The bullet starts on the fighter's floor
// line, so its trigger meets the player's root collider.
#include "engine/scene/component.hpp"
#include "engine/scene/prefab.hpp"

class Character;

class Bullet_Launcher : public eng::Behaviour {
  ENG_COMPONENT(Bullet_Launcher)
 public:
  eng::PrefabRef bullet;   // the Bullet template
  float muzzle = 0.5f;     // how far in front of the root the bullet starts
  float line_band = 0.25f; // depth difference that still counts as in line
  float range = 6;         // the player is no farther ahead than this
  float fire_cd = 3;       // seconds between two shots
  float last_fire_time = 0;

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;
  void update() override;

  // Fires now along the owner's facing; the bullet, or null without a template.
  eng::GameObject* Fire();

 private:
  bool Player_in_line() const;
  Character* owner_ = nullptr;  // the fighter on this object
};
