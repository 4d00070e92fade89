#pragma once
// A thrown playing card: the projectile of the player's strikes (and of the
// card-throwing minions and the boss). It flies straight, hurts the first
// fighters of the other side it reaches (below head height) and is gone;
// otherwise it expires after exit_time.
#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class SpriteRenderer;
}

class Card_Bullet : public eng::Behaviour {
  ENG_COMPONENT(Card_Bullet)
 public:
  eng::Vec2 direct{1, 0};
  float speed = 9;
  int damage = 0;
  float attack_range = 0.3f;
  eng::Vec3 card_point;       // hit-circle centre from the card (x, y used)
  float exit_time = 1.2f;
  float Cur_time = 0;
  int attack_id = 0;          // thrower: 0 player, 1 minion, 2 boss
  std::string player_card, enemy_card, boss_card, card_back;  // face textures
  std::string font_card;      // the face chosen at the throw
  eng::Ref<eng::SpriteRenderer> card_render;
  bool on_back = false;

  void visit_fields(eng::FieldVisitor& v) override;
  void fixed_update() override;

  void inite_card(eng::Vec2 _direct, int _damage, int _attack_id);
  void change_card();
};
