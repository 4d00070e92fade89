/*
 * Passes a trigger contact through a layer test to the virtual trigger_action, where each kind of
 * scenery plays its own clip. The swing adds a cooldown and a second step, Spawn_Baby, registered
 * by name; the sand pile also disables its collider.
 */
#include "game/stage/Item_Control.hpp"

#include "engine/anim/animator.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "game/enemies/minion/Baby_control.hpp"

ENG_REGISTER_COMPONENT(Item_Control);
ENG_REGISTER_COMPONENT(qiuqian_Item);
ENG_REGISTER_COMPONENT(Sand_Item);
ENG_METHOD(qiuqian_Item, Spawn_Baby);

void Item_Control::visit_fields(eng::FieldVisitor& v) { v.field("an", an); }

void Item_Control::awake() {
  if (!an) an = game_object().get_component<eng::Animator>();
}

void Item_Control::on_trigger_enter(eng::Collider2D& other) {
  int layer = other.game_object().layer();
  if (layer == eng::Layers::name_to_layer("Player") || layer == eng::Layers::name_to_layer("Enemy"))
    trigger_action();
}

void qiuqian_Item::visit_fields(eng::FieldVisitor& v) {
  Item_Control::visit_fields(v);
  v.field("anim_time", anim_time);
  v.field("baby", baby);
  v.field("spawn_point", spawn_point);
  v.field("modle", modle);
}

void qiuqian_Item::awake() {
  Item_Control::awake();
  // Starts the cooldown at set-up, so by default the swing ignores contacts for the first 1.5
  // seconds.
  last_time = eng::Time::time();
}

void qiuqian_Item::trigger_action() {
  // A refused contact leaves last_time alone, so it does not lengthen the wait.
  if (eng::Time::time() <= last_time + anim_time) return;
  last_time = eng::Time::time();
  if (an) an->cross_fade("qiuqian_anim");
}

void qiuqian_Item::Spawn_Baby() {
  if (spawn_baby) return;
  spawn_baby = true;
  if (modle) modle->set_active(false);
  Baby_control* b = baby.get();
  if (!b) return;
  b->game_object().set_active(true);
  // Unparented so that the swing no longer carries it; a swing at (5, 2) then puts it at (6, 1.7)
  // by default.
  b->transform().set_parent(nullptr);
  b->transform().set_position(transform().position() + eng::Vec3{spawn_point.x, spawn_point.y, 0});
  b->Exter_Inite_action(1);
  b->On_Tumble({100, 100}, true, 2, 0.5f);
}

void Sand_Item::visit_fields(eng::FieldVisitor& v) {
  Item_Control::visit_fields(v);
  v.field("coillder", coillder);
}

void Sand_Item::trigger_action() {
  if (an) an->cross_fade("Destroy_sand");
  if (coillder) coillder->set_enabled(false);
}
