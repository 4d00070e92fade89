#pragma once
// The kebab stand: every hit shakes it, flashes its shop-keeper red and
// counts; every Hit_count hits it pays out its shawarma, until that shawarma
// has been eaten.
#include "game/characters/Character.hpp"

namespace eng {
class SpriteRenderer;
}
class Shaweima_item;

class inter_item_control : public Character {
  ENG_COMPONENT(inter_item_control)
 public:
  int Hit_count = 4;      // hits per pay-out; 0 never pays
  int hit_Cur_count = 0;
  eng::Ref<eng::SpriteRenderer> boss;  // the shop-keeper, who flashes
  eng::Ref<Shaweima_item> item;        // the shawarma it launches

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;

  void On_hurt(int damage, eng::Vec2 attacker_point, eng::Vec2 Impact, int hit_count,
               bool is_player) override;
  void On_Tumble(eng::Vec2, bool, int, float) override {}
  void Inter_Action();

 private:
  bool told_empty_ = false;
};
