#pragma once
// The animation phase of a frame. animate() runs, each in creation order,
// the frame animators, then the skeletons (scaled frame time × their own time
// scale; their events fire here), then the tweens. after_late_update() moves
// the bone followers. A skeleton is posed when something first reads it after
// a change (a follower, the drawing, a bone query), so one nobody reads costs
// no pose.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/render/draw_item.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/scene/world.hpp"

namespace eng {

class SkeletonAnimation;
class Animator;
class BoneFollower;
class Tweens;

// Components in creation order (by id), safe to add to while walking it:
// what is added during a walk joins after it. Destroyed entries drop out.
template <class T>
class CreationOrderList {
 public:
  void add(T* c) {
    if (walking_ > 0) pending_.push_back({c->id(), Ref<T>(c)});
    else insert({c->id(), Ref<T>(c)});
  }
  template <class F>
  void for_each(F&& f) {
    ++walking_;
    for (size_t i = 0; i < items_.size(); ++i)
      if (T* t = items_[i].ref.get()) f(*t);
    if (--walking_ > 0) return;
    items_.erase(std::remove_if(items_.begin(), items_.end(), [](const Entry& e) { return !e.ref; }),
                 items_.end());
    for (auto& e : pending_) insert(std::move(e));
    pending_.clear();
  }
  template <class F>
  void for_each(F&& f) const {
    for (auto& e : items_)
      if (const T* t = e.ref.get()) f(*t);
  }
  size_t size() const { return items_.size() + pending_.size(); }

 private:
  struct Entry {
    ObjectId id;
    Ref<T> ref;
  };
  void insert(Entry e) {
    auto at = std::lower_bound(items_.begin(), items_.end(), e.id,
                               [](const Entry& x, ObjectId id) { return x.id < id; });
    if (at != items_.end() && at->id == e.id) return;  // already listed
    items_.insert(at, std::move(e));
  }
  std::vector<Entry> items_;
  std::vector<Entry> pending_;
  int walking_ = 0;
};

class AnimationSystem final : public Subsystem {
 public:
  AnimationSystem();
  ~AnimationSystem() override;
  const char* name() const override { return "Animation"; }
  void animate() override;
  void after_late_update() override;

  // The world's animation subsystem; null when it was not installed.
  static AnimationSystem* of(World& world);

  void add(SkeletonAnimation& s);
  void add(Animator& a);
  void add(BoneFollower& f);
  Tweens& tweens() { return *tweens_; }

  // Draw items of every active skeleton, in creation order (world units).
  // With a view (world units), skeletons wholly outside it are left out.
  void build_draw_items(std::vector<DrawItem>& out, const Rect* view = nullptr) const;
  void build_draw_items(DrawList& out, const Rect* view = nullptr) const;

 private:
  CreationOrderList<Animator> animators_;
  CreationOrderList<SkeletonAnimation> skeletons_;
  CreationOrderList<BoneFollower> followers_;
  std::unique_ptr<Tweens> tweens_;
};

// Adds the animation subsystem to a world unless it has one.
AnimationSystem& install_animation(World& world);

}  // namespace eng
