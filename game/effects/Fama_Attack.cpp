/*
 * Reads its damage and plays the drop sound on waking, then leaves the rest to two methods the
 * animation calls by name: one strikes the "Player" layer, the other destroys the object. There is
 * no timer, so the object stays until complite_anim is called.
 */
#include "game/effects/Fama_Attack.hpp"

#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/characters/Character.hpp"
#include "game/effects/Skill_support.hpp"

ENG_REGISTER_COMPONENT(Fama_Attack);
ENG_METHOD(Fama_Attack, Attack_action);
ENG_METHOD(Fama_Attack, complite_anim);

void Fama_Attack::visit_fields(eng::FieldVisitor& v) { v.field("attack_range", attack_range); }

void Fama_Attack::awake() {
  damage = Skill_row::of("砝码").whole_damage;
  if (auto* a = Audio_Manager::Instance.get()) a->Play_vxf_audio(Audio_Type::SFX, "大军 筹码下砸");
}

void Fama_Attack::Attack_action() {
  eng::Vec2 me = transform().position().xy();
  for (Character* ch : Landing_blow(transform(), attack_range, "Player"))
    ch->On_hurt(damage, me, {0, 0}, 2, true);
}

void Fama_Attack::complite_anim() { eng::destroy(&game_object()); }
