/*
 * Switches a collider between solid body and hit trigger, and turns contacts into attacks. While
 * it is on, a trigger entry is filtered by layer, traced up to the Character that owns the touched
 * model, and passed to Owner's Attack_JustHeight. Without a collider, switching changes only the
 * flags and the layer.
 */
#include "game/characters/Collider_attack.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/registry.hpp"
#include "game/characters/Character.hpp"

ENG_REGISTER_COMPONENT(Collider_attack);

void Collider_attack::visit_fields(eng::FieldVisitor& v) {
  v.field("Owner", Owner);
  v.field("is_attack", is_attack);
  v.field("attack_player", attack_player);
}

void Collider_attack::awake() { collide = game_object().get_component<eng::Collider2D>(); }

void Collider_attack::Enbale_collider_attack(bool attack_play) {
  is_attack = true;
  attack_player = attack_play;
  if (collide) collide->set_is_trigger(true);
  game_object().set_layer(eng::Layers::name_to_layer("Default"));
}

void Collider_attack::Disenbale_collider_attack() {
  is_attack = false;
  attack_player = true;
  if (collide) collide->set_is_trigger(false);
  // Back on "E_modle", the object passes the layer test in on_trigger_enter of another attacking
  // collider.
  game_object().set_layer(eng::Layers::name_to_layer("E_modle"));
}

void Collider_attack::on_trigger_enter(eng::Collider2D& other) {
  if (!is_attack) return;
  int layer = other.game_object().layer();
  bool model = layer == eng::Layers::name_to_layer("E_modle");
  // Enemy models always count as targets; player models count only when the attack was enabled
  // with attack_play true.
  if (attack_player) model = model || layer == eng::Layers::name_to_layer("P_modle");
  if (!model) return;
  // The nearest Character from the collider's parent up: the enemy's model
  // hangs right under it, the player's one level lower (under its body).
  eng::Transform* parent = other.transform().parent();
  Character* h = parent ? parent->game_object().get_component_in_parent<Character>() : nullptr;
  if (!h) return;
  eng::Log::info("modle_attack:" + other.game_object().name());
  // A fighter already flying or lying down is not hit again.
  if (h->Cur_state == state_Type_player::Tumble || h->Cur_state == state_Type_player::OnGround)
    return;
  character_s = {h};
  if (Owner) Owner->Attack_JustHeight(character_s);
}
