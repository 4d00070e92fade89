/*
 * Counts hits on a ride with a kid on it, each with an effect and a clip. At kHitsToDrop, Had_kid
 * is cleared and Drop_Kid swaps the kid's picture for the real minion and sends it tumbling. Later
 * hits still play the reaction but drop nothing.
 */
#include "game/stage/Kid_Rid_Control.hpp"

#include "engine/anim/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "game/effects/Spawn_Mananger.hpp"
#include "game/enemies/minion/Baby_control.hpp"

ENG_REGISTER_COMPONENT(Kid_Rid_Control);

void Kid_Rid_Control::visit_fields(eng::FieldVisitor& v) {
  Character::visit_fields(v);
  v.field("Hurt_Count", Hurt_Count);
  v.field("Kid_modle", Kid_modle);
  v.field("Kid_character", Kid_character);
  v.field("Drop_dirct", Drop_dirct);
}

void Kid_Rid_Control::awake() {
  inite_Component();
  Had_kid = true;
  toy_an = game_object().get_component<eng::Animator>();
  if (toy_an) toy_an->cross_fade("Kid_Car_idle");
}

void Kid_Rid_Control::On_hurt(int, eng::Vec2 attacker_point, eng::Vec2, int, bool) {
  if (Spawn_Mananger* fx = Spawn_Mananger::Instance.get(); fx && Kid_modle)
    fx->Spawn_vxf(Kid_modle->transform().position(), "hurt", 1, false);
  if (toy_an) toy_an->cross_fade("Kid_Car_Hurt");
  Hurt_Count += 1;
  if (Hurt_Count < kHitsToDrop || !Had_kid) return;
  Had_kid = false;
  // The kid falls off on the side away from the attacker.
  float s = attacker_point.x > transform().position().x ? -1.0f : 1.0f;
  // Changes the stored field itself, which Had_kid limits to one time: an attacker on the right
  // turns (100, 50) into (-100, 50).
  Drop_dirct.x *= s;
  if (Kid_character) Kid_character->flip_X(s);
  Drop_Kid(Drop_dirct);
}

void Kid_Rid_Control::Drop_Kid(eng::Vec2 drop_direct) {
  // The picture is hidden even when no minion is assigned.
  if (Kid_modle) Kid_modle->set_active(false);
  Baby_control* kid = Kid_character.get();
  if (!kid) return;
  kid->transform().set_position(transform().position() + eng::Vec3{1.57f, 1.15f, 0});
  kid->game_object().set_active(true);
  kid->Exter_Inite_action(1);
  kid->On_Tumble(drop_direct, false, 4, 0.5f);
}
