/*
 * Gives the effect classes empty method bodies and registers them as components, so that code
 * using them links while no effect plays, spawns or counts down. Several of these methods also
 * have full definitions in the sources named after their classes, so a program can link only one
 * of the two sets.
 */
#include "engine/scene/registry.hpp"
#include "game/effects/DelayDetele.hpp"
#include "game/effects/Spawn_Mananger.hpp"
#include "game/effects/SpineChangeSkin.hpp"
#include "game/effects/delay_shad.hpp"
#include "game/effects/spine_skin.hpp"

void VXF_Part::visit_fields(eng::FieldVisitor&) {}
void VXF_Part::awake() {}
void VXF_Part::update() {}
void VXF_Part::Play_vxf(const std::string&) {}
void VXF_Part::play_hurt_vxf(bool) {}
int VXF_Part::get_random_id() { return 1; }
void VXF_Part::Play_Smoke_Big() {}
void VXF_Part::Play_Smoke_small() {}
void VXF_Part::Return_Pool() {}

void Spawn_Mananger::visit_fields(eng::FieldVisitor&) {}
void Spawn_Mananger::on_destroy() {}
// Null means that nothing was spawned, the same answer the full version gives without a template,
// so callers must test the result.
VXF_Part* Spawn_Mananger::Spawn_vxf(eng::Vec3, const std::string&, int32_t, bool) { return nullptr; }
void Spawn_Mananger::Spawn_Fire_smoke(eng::Vec3) {}
void Spawn_Mananger::Return_Vxf(VXF_Part*) {}
eng::GameObject* Spawn_Mananger::Spawm_tip_at(eng::Transform*) { return nullptr; }
eng::GameObject* Spawn_Mananger::spawn_at(const eng::PrefabRef&, eng::Vec3) { return nullptr; }

void DelayDetele::visit_fields(eng::FieldVisitor&) {}
// delTime never runs down here, so the object stays until something else removes it.
void DelayDetele::update() {}
void delay_shad::visit_fields(eng::FieldVisitor&) {}
void delay_shad::update() {}
void SpineChangeSkin::visit_fields(eng::FieldVisitor&) {}
void SpineChangeSkin::awake() {}
void SpineChangeSkin::Change_Skin() {}

ENG_REGISTER_COMPONENT(VXF_Part);
ENG_REGISTER_COMPONENT(Spawn_Mananger);
ENG_REGISTER_COMPONENT(DelayDetele);
ENG_REGISTER_COMPONENT(delay_shad);
ENG_REGISTER_COMPONENT(SpineChangeSkin);
ENG_REGISTER_COMPONENT(spine_skin);
