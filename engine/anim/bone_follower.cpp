/*
 * Copies a bone's position onto its object's x and y, leaving z as it was. follow() resolves the
 * skeleton on each call but looks the bone up by name only when the data or the name changes.
 * Reading posed_skeleton() is what gets the skeleton posed for it.
 */
#include "engine/anim/bone_follower.hpp"

#include "engine/anim/animation_system.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"

namespace eng {

ENG_REGISTER_COMPONENT(BoneFollower);

void BoneFollower::visit_fields(FieldVisitor& v) {
  v.field("skeleton", skeleton);
  v.field("bone_name", bone_name);
}

void BoneFollower::awake() {
  if (AnimationSystem* sys = AnimationSystem::of(game_object().world())) sys->add(*this);
}

SkeletonAnimation* BoneFollower::target() const {
  if (SkeletonAnimation* s = skeleton.get()) return s;
  return game_object().get_component_in_parent<SkeletonAnimation>();
}

void BoneFollower::follow() {
  SkeletonAnimation* sk = target();
  const SkeletonData* data = sk ? sk->data() : nullptr;
  if (data != cached_data_ || bone_name != cached_name_) {
    cached_data_ = data;
    cached_name_ = bone_name;
    bone_ = data ? data->find_bone(bone_name) : -1;
    if (bone_ < 0 && !warned_) {
      warned_ = true;
      Log::warning("BoneFollower on \"" + name() + "\": " +
                   (data ? "no bone \"" + bone_name + "\" in " + data->source() : std::string("no skeleton to follow")));
    }
  }
  // Null data gives -1 above, so past this line sk is known to be non-null.
  if (bone_ < 0) return;
  const Affine2& w = sk->posed_skeleton()->bones()[bone_].world;
  Transform& t = transform();
  // Bone positions are in the space of the skeleton's object, which is a direct child's local
  // space, so no conversion is needed.
  if (t.parent() == &sk->transform()) {
    Vec3 lp = t.local_position();
    if (lp.x != w.tx || lp.y != w.ty) t.set_local_position({w.tx, w.ty, lp.z});
    return;
  }
  Vec3 p = sk->transform().transform_point({w.tx, w.ty, 0});
  Vec3 cur = t.position();
  t.set_position({p.x, p.y, cur.z});
}

}  // namespace eng
