#pragma once
// The scene's effects spawner: short-lived visual effects by name, and the
// objects that skills and the boss put into the world (the card skill, the
// shoes skill, the player's card, a summoned minion, the energy tip).
//
// The typed spawns are templates over the class they set up, defaulting to
// the game's own (skill_attack, shoes_skill, Card_Bullet, Baby_control,
// player_control): they are compiled where they are called, so this header
// needs none of those classes.
#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/prefab.hpp"
#include "engine/scene/world.hpp"
#include "game/core/SigleManger.hpp"

class VXF_Part;
class skill_attack;
class shoes_skill;
class Card_Bullet;
class Baby_control;
class player_control;

class Spawn_Mananger : public SigleManger_Mono<Spawn_Mananger> {
  ENG_COMPONENT(Spawn_Mananger)
 public:
  eng::PrefabRef Vxf_prefab;          // the one template of every visual effect
  float fire_smoke_cd = 0.5f;         // least time between two burning smokes
  float last_fire_smoke_time = 0;     // game time of the last burning smoke
  eng::PrefabRef Player_Card_prefab;  // Card_Bullet: the player's thrown card
  eng::PrefabRef Card_skill;          // skill_attack: the card skill object
  eng::PrefabRef Shoes_skill;         // shoes_skill
  eng::PrefabRef baby_prefab;         // Baby_control: the minion the boss summons
  eng::PrefabRef tip_prefab;          // text: the floating "not enough energy" tip
  float tip_fade_time = 1;            // the tip fades out over this and is then removed

  void visit_fields(eng::FieldVisitor& v) override;
  void on_destroy() override;

  // How far above the given point the "hurt" spark is drawn.
  static constexpr float hurt_lift = 0.5f;
  VXF_Part* Spawn_vxf(eng::Vec3 point, const std::string& vxf_name, int32_t flip, bool isplayer);
  void Spawn_Fire_smoke(eng::Vec3 point);
  void Return_Vxf(VXF_Part* vxf);
  void Inite_Spawn() {}

  template <class Skill = skill_attack>
  Skill* Spawn_Card_skill(eng::Vec2 direct, eng::Vec3 spawn_pos) {
    Skill* s = spawn_as<Skill>(Card_skill, spawn_pos);
    if (s) s->Inite_card_skill(direct);
    return s;
  }

  template <class Shoes = shoes_skill>
  Shoes* Spawn_shoes_skill(eng::Vec3 spawn_pos) {
    return spawn_as<Shoes>(Shoes_skill, spawn_pos);
  }

  template <class Card = Card_Bullet>
  Card* Spawn_Card_bullet(eng::Vec2 direct, int32_t damage, eng::Vec3 spawn_pos) {
    Card* c = spawn_as<Card>(Player_Card_prefab, spawn_pos);
    if (c) c->inite_card(direct, damage, 0);
    return c;
  }

  // A minion that drops in from 10 units up, spinning, marked as summoned.
  template <class Baby = Baby_control>
  Baby* Spwan_Baby(eng::Vec3 point) {
    Baby* b = spawn_as<Baby>(baby_prefab, point);
    if (!b) return nullptr;
    b->inite_baby();
    b->is_active = true;
    if (eng::Transform* modle = as_ptr(b->Modle)) modle->set_local_position({0, 10, 0});
    b->On_Tumble(eng::Vec2{0, 0}, true, 2, 0.5f);
    b->is_Call_Character = true;
    return b;
  }

  // The tip under the player's tip anchor: rises to local y 0.3 in 0.5 s and
  // fades out in 1 s, then goes away.
  template <class Player = player_control>
  void Spawm_tip() {
    Player* p = eng::world().template find_object_of_type<Player>();
    if (p) Spawm_tip_at(as_ptr(p->tip_contain));
  }
  // The same under a given anchor; null does nothing.
  eng::GameObject* Spawm_tip_at(eng::Transform* tip_contain);

 private:
  // A copy of the template at pos, unrotated; null when there is no template.
  eng::GameObject* spawn_at(const eng::PrefabRef& prefab, eng::Vec3 pos);
  template <class T>
  T* spawn_as(const eng::PrefabRef& prefab, eng::Vec3 pos) {
    eng::GameObject* go = spawn_at(prefab, pos);
    return go ? go->template get_component<T>() : nullptr;
  }
  static eng::Transform* as_ptr(eng::Transform* t) { return t; }
  static eng::Transform* as_ptr(const eng::Ref<eng::Transform>& t) { return t.get(); }
};
