/*
 * Keeps a world's animators, skeletons and bone followers in creation-order lists, next to one set
 * of tweens, and steps them each frame. Animators and followers enlist in awake(), so
 * install_animation() must have run on the world by then. Each walk skips destroyed and inactive
 * components. Drawing may be the first reader that gets a skeleton posed.
 */
#include "engine/anim/animation_system.hpp"

#include "engine/anim/animator.hpp"
#include "engine/anim/bone_follower.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/core/guard.hpp"
#include "engine/time/time.hpp"

namespace eng {

// Tweens is only forward-declared in the header, so constructor and destructor live here, where
// unique_ptr sees the complete type.
AnimationSystem::AnimationSystem() : tweens_(std::make_unique<Tweens>()) {}
AnimationSystem::~AnimationSystem() = default;

AnimationSystem* AnimationSystem::of(World& world) { return world.subsystem<AnimationSystem>(); }

AnimationSystem& install_animation(World& world) {
  if (AnimationSystem* a = AnimationSystem::of(world)) return *a;
  auto a = std::make_unique<AnimationSystem>();
  // Taken before the move leaves a empty; the world owns the object from then on.
  AnimationSystem& ref = *a;
  world.add_subsystem(std::move(a));
  return ref;
}

void AnimationSystem::add(SkeletonAnimation& s) { skeletons_.add(&s); }
void AnimationSystem::add(Animator& a) { animators_.add(&a); }
void AnimationSystem::add(BoneFollower& f) { followers_.add(&f); }

void AnimationSystem::animate() {
  float dt = Time::delta_time();
  float real_dt = Time::unscaled_delta_time();
  animators_.for_each([&](Animator& a) {
    if (a.is_active_and_enabled()) guarded("Animator.animate", [&] { a.phase_update(dt, real_dt); });
  });
  skeletons_.for_each([&](SkeletonAnimation& s) {
    if (s.is_active_and_enabled()) guarded("SkeletonAnimation.animate", [&] { s.advance(dt); });
  });
  // Tweens run after both walks, so keyed values and event handlers have already done their writes
  // for this frame.
  tweens_->update(dt, real_dt);
}

void AnimationSystem::after_late_update() {
  // Skeletons are posed when something reads them (a follower here, the
  // drawing, a bone query): a crowd's fighters nobody looks at cost no pose.
  followers_.for_each([](BoneFollower& f) {
    if (f.is_active_and_enabled()) guarded("BoneFollower.follow", [&] { f.follow(); });
  });
}

void AnimationSystem::build_draw_items(DrawList& out, const Rect* view) const {
  skeletons_.for_each([&](const SkeletonAnimation& s) {
    if (s.is_active_and_enabled())
      guarded("SkeletonAnimation.pose", [&] { s.build_draw_items(out, view); });
  });
}

void AnimationSystem::build_draw_items(std::vector<DrawItem>& out, const Rect* view) const {
  DrawList list;
  build_draw_items(list, view);
  list.to_items(out);
}

}  // namespace eng
