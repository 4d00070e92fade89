/*
 * Drops a copy of a skeleton at the object's position at a fixed interval of update calls,
 * provided the object has moved since the last copy. The copies are separate objects in the world,
 * so they stay behind as this one moves on, and a DelayDetele on each removes it.
 */
#include "game/effects/delay_shad.hpp"

#include "engine/anim/skeleton_animation.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"
#include "game/effects/DelayDetele.hpp"

ENG_REGISTER_COMPONENT(delay_shad);

void delay_shad::visit_fields(eng::FieldVisitor& v) {
  v.field("spine_asset", spine_asset);
  v.field("spaceTime", spaceTime);
  v.field("countTime", countTime);
  v.field("oldPos", oldPos);
  v.field("shad_life", shad_life);
  v.field("shad_rotation", shad_rotation);
  v.field("isMove", isMove);
  v.field("skinList", skinList);
  v.field("skinmesh", skinmesh);
  v.field("bakeMat", bakeMat);
}

void delay_shad::update() {
  ++countTime;
  // The test for zero must come first, since the remainder by 0 is undefined. With spaceTime 5,
  // counts 5, 10 and 15 pass.
  if (spaceTime <= 0 || countTime % spaceTime != 0) return;
  eng::Vec3 pos = transform().position();
  if (pos.x == oldPos.x && pos.y == oldPos.y && pos.z == oldPos.z) return;  // standing still
  oldPos = pos;
  eng::World& w = eng::world();
  eng::GameObject* shad = w.create(game_object().name() + "_shad");
  shad->transform().set_position(pos);
  shad->transform().set_euler_angles(shad_rotation);
  auto* skel = shad->add_component<eng::SkeletonAnimation>();
  skel->initial_skin = "一念神";
  // The asset and the skin must both be set before data() is called, as that call does the
  // loading.
  skel->skeleton_data = spine_asset;
  skel->data();  // loads now, with the skin
  // Every after-image goes after a short while, so a long run leaves a bounded trail.
  shad->add_component<DelayDetele>()->delTime = shad_life;
}
