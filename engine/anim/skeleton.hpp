#pragma once
// A posed skeleton made from shared skeleton data: bone transforms, slot
// colours and attachments, and the skin in use. World transforms here are in
// skeleton space; the owning component's transform places the skeleton.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton_data.hpp"

namespace eng {

// 2D affine map: (x, y) -> (a x + b y + tx, c x + d y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
            a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
  }
  // Direction of the x axis in degrees.
  float rotation() const;
};

struct Bone {
  float x = 0, y = 0, rotation = 0, scale_x = 1, scale_y = 1;  // local pose
  Affine2 world;  // skeleton space, valid after update_world_transforms()
};

struct Slot {
  // What the slot shows when no animation keys it: the setup pose, or what
  // code set since (set_attachment, set_color).
  Color base_color;
  int base_attachment = -1;
  // This frame's pose: the base with the animation applied.
  Color color;
  int attachment = -1;
  // Last look-up of `attachment` in the skins (drawing asks every frame).
  mutable const Attachment* found = nullptr;
  mutable int found_name = -2;       // -2: nothing looked up yet
  mutable uint64_t found_skin = 0;   // Skin::version() it was found in; 0: no skin
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& data_ptr() const { return data_; }
  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }

  void set_to_setup_pose();
  void set_bones_to_setup_pose();
  // Base colours and attachments back to the data's setup values.
  void set_slots_to_setup_pose();
  // Starts a frame's pose: setup bones, slots at their base.
  void begin_pose();

  // Null uses only the data's default skin.
  void set_skin(std::shared_ptr<const Skin> skin);
  const Skin* skin() const { return skin_.get(); }
  const std::shared_ptr<const Skin>& skin_ptr() const { return skin_; }

  // Changes a slot's base attachment (an empty name hides it); false when the
  // slot or the name is unknown.
  bool set_attachment(const std::string& slot, const std::string& attachment);
  // The attachment a slot shows now: skin first, then the default skin.
  const Attachment* attachment(int slot) const;

  void update_world_transforms();

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::shared_ptr<const Skin> skin_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
};

}  // namespace eng
