#pragma once
// Keeps its object on a bone of a skeleton, e.g. the hand a fighter throws
// cards from. It moves after the skeletons are posed each frame, so what
// reads it during the next frame's update sees this frame's pose. As a
// direct child of the skeleton's object it sets its local position, so it
// also rides along when the fighter moves before that.
#include <string>

#include "engine/scene/component.hpp"

namespace eng {

class SkeletonAnimation;

class BoneFollower final : public Component {
  ENG_COMPONENT(BoneFollower)

 public:
  Ref<SkeletonAnimation> skeleton;  // empty: the first one on this object or its parents
  std::string bone_name;

  void visit_fields(FieldVisitor& v) override;
  void awake() override;
  // Moves the object onto the bone now (the animation phase calls it).
  void follow();

 private:
  SkeletonAnimation* target() const;
  const void* cached_data_ = nullptr;  // data the bone index was found in
  std::string cached_name_;
  int bone_ = -1;
  bool warned_ = false;  // a missing skeleton or bone is reported once
};

}  // namespace eng
