/*
 * Finds the fighters that a strike or a shot reaches. The two strike checks filter the colliders
 * in a circle by layer, climb from each to its Character and pass the whole list to the owner at
 * once. The shot check tests a box instead, takes one collider and calls Hurt_Enemy on a
 * player_control owner. Each check refills temp_character from empty.
 */
#include "game/characters/Attack_Trigger.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/registry.hpp"
#include "game/characters/Character.hpp"
#include "game/player/player_control.hpp"
#include "game/ui/UI_Manager.hpp"

ENG_REGISTER_COMPONENT(Attack_Trigger);

void Attack_Trigger::visit_fields(eng::FieldVisitor& v) {
  v.field("Owner", Owner);
  v.field("offset", offset);
  v.field("radious", radious);
  v.field("shoot_point", shoot_point);
  v.field("shoot_size", shoot_size);
}

eng::Vec2 Attack_Trigger::Circle_center() const {
  float flip = Owner ? static_cast<float>(Owner->cur_flip) : 1.0f;
  // With the detector at x 3 and offset.x 0.5, the centre is at 3.5 for cur_flip 1 and at 2.5 for
  // -1; without an owner the offset is not mirrored.
  return transform().position().xy() + eng::Vec2{offset.x * flip, offset.y};
}

namespace {

Character* character_of(eng::Transform* t) {
  // Null passes through as null, so a collider without a parent is skipped by the callers.
  return t ? t->game_object().get_component<Character>() : nullptr;
}

}  // namespace

void Attack_Trigger::Check_enemy() {
  temp_character.clear();
  int e_modle = eng::Layers::name_to_layer("E_modle");
  auto hits = eng::PhysicsWorld::current().overlap_circle_all(Circle_center(), radious);
  for (eng::Collider2D* c : hits) {
    int layer = c->game_object().layer();
    eng::Log::info(std::to_string(layer));
    if (layer != e_modle) continue;
    if (Character* ch = character_of(c->transform().parent())) temp_character.push_back(ch);
  }
  eng::Log::info("Check_enemy" + std::to_string(temp_character.size()));
  if (!temp_character.empty() && Owner) Owner->Attack_JustHeight(temp_character);
}

void Attack_Trigger::Check_Player() {
  temp_character.clear();
  int p_modle = eng::Layers::name_to_layer("P_modle");
  auto hits = eng::PhysicsWorld::current().overlap_circle_all(Circle_center(), radious);
  for (eng::Collider2D* c : hits) {
    if (c->game_object().layer() != p_modle) continue;
    eng::Transform* parent = c->transform().parent();
    if (Character* ch = character_of(parent ? parent->parent() : nullptr))
      temp_character.push_back(ch);
  }
  if (!temp_character.empty() && Owner) Owner->Attack_JustHeight(temp_character);
}

void Attack_Trigger::Shoot_Check_enemy() {
  temp_character.clear();
  float flip = Owner ? static_cast<float>(Owner->cur_flip) : 1.0f;
  eng::Vec2 c = transform().position().xy() + eng::Vec2{shoot_point.x * flip, shoot_point.y};
  eng::Collider2D* hit =
      eng::PhysicsWorld::current().overlap_box(c, shoot_size, 0, eng::Layers::mask({"Enemy"}));
  if (hit) {
    eng::Log::info(hit->game_object().name());
    // The body collider sits on the Character's own object, so there is no climb to a parent here.
    if (Character* ch = hit->game_object().get_component<Character>()) temp_character.push_back(ch);
  }
  if (temp_character.empty()) return;
  Character* first = temp_character.front();
  // Height is the model's local y above its root: at 1.2 the shot still counts, at 1.3 it does
  // not. An enemy without a Modle is never high.
  bool high = first->Modle && first->Modle->local_position().y > 1.2f;
  if (first->Cur_state == state_Type_player::OnGround || high) return;
  // Comes before the cast, so the combo update does not depend on the owner being a
  // player_control; only the hurt does.
  if (auto* ui = UI_Manager::Instance.get()) ui->Update_Combe_count();
  if (auto* p = dynamic_cast<player_control*>(Owner.get())) p->Hurt_Enemy(first);
}
