#pragma once
// The shawarma stand: a hittable prop with no fighter behaviour. A hit plays
// its reaction clip, whose key raises "Shoot_shaweima"; the stand then throws
// its shawarma toward the player. Once that shawarma has been eaten the
// stand has nothing left to serve.
#include "game/characters/Character.hpp"

class Shaweima_item;

class shaweima_build : public Character {
  ENG_COMPONENT(shaweima_build)
 public:
  eng::Ref<Shaweima_item> shaweima;   // the shawarma to throw (inactive until thrown)
  eng::Ref<eng::Transform> shoot_point;  // where the throw starts

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;
  void start() override;
  void on_destroy() override;

  void On_hurt(int damage, eng::Vec2 attacker_point, eng::Vec2 Impact, int hit_count,
               bool is_player) override;
  void On_Tumble(eng::Vec2, bool, int, float) override {}
  void Shoot_shaweima();

 private:
  bool told_empty_ = false;  // the "nothing to serve" line is written once
};

// The stands' guard for a shawarma that has been eaten: true when it is still
// there; otherwise writes one log line per stand (told) and answers false.
bool Shaweima_left(const eng::Ref<Shaweima_item>& item, bool& told);
