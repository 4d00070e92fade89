#pragma once
// One enemy health bar of the HUD, with the enemy's head icon. The HUD makes
// four at start and lends them to the enemies it is told about; a bar that
// hears nothing for a while hides itself and goes back to the HUD.
#include <string>

#include "engine/scene/component.hpp"
#include "game/characters/enemy_name.hpp"

namespace eng {
class Image;
}
class Character;

class Enemy_statu : public eng::Behaviour {
  ENG_COMPONENT(Enemy_statu)
 public:
  eng::Ref<Character> owner;                 // the enemy shown; reads empty once it is gone
  eng::Ref<eng::Image> health;               // fill = the enemy's health fraction
  eng::Ref<eng::Image> head_image;           // the enemy's head icon
  bool is_show = false;                      // lent to an enemy
  float Cur_exist_time = 0;                  // seconds left before the bar hides itself
  enemy_name cur_name = enemy_name::斧头_1;  // whose icon head_image shows now

  void visit_fields(eng::FieldVisitor& v) override;
  void update() override;

  // An empty icon (an identity without a head) hides the head image.
  void Update_Head(const std::string& icon, enemy_name _name);
};
