/*
 * Holds one pose over shared data: bone and slot values are reset from setup or base values, and
 * update_world_transforms then folds the bones into skeleton-space matrices. bones_ and slots_ run
 * parallel to the data's arrays, so one index serves both. After a bone's local values change, the
 * world matrices are stale until that fold runs again.
 */
#include "engine/anim/skeleton.hpp"

#include <cmath>

namespace eng {

float Affine2::rotation() const { return std::atan2(c, a) * kRad2Deg; }

// data must not be null, as its sizes are read at once.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  bones_.resize(data_->bones().size());
  slots_.resize(data_->slots().size());
  set_to_setup_pose();
  update_world_transforms();
}

void Skeleton::set_to_setup_pose() {
  set_bones_to_setup_pose();
  set_slots_to_setup_pose();
}

void Skeleton::set_bones_to_setup_pose() {
  const auto& bd = data_->bones();
  for (size_t i = 0; i < bones_.size(); ++i) {
    Bone& b = bones_[i];
    b.x = bd[i].x;
    b.y = bd[i].y;
    b.rotation = bd[i].rotation;
    b.scale_x = bd[i].scale_x;
    b.scale_y = bd[i].scale_y;
  }
}

void Skeleton::set_slots_to_setup_pose() {
  const auto& sd = data_->slots();
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    s.base_color = s.color = sd[i].color;
    s.base_attachment = s.attachment = sd[i].attachment;
  }
}

void Skeleton::begin_pose() {
  set_bones_to_setup_pose();
  // Without this reset, a colour or attachment keyed in an earlier frame would stick once no key
  // sets it.
  for (Slot& s : slots_) {
    s.color = s.base_color;
    s.attachment = s.base_attachment;
  }
}

void Skeleton::set_skin(std::shared_ptr<const Skin> skin) { skin_ = std::move(skin); }

bool Skeleton::set_attachment(const std::string& slot, const std::string& attachment) {
  int s = data_->find_slot(slot);
  if (s < 0) return false;
  // -1 stands for a hidden slot; an unknown name returns before the slot is touched.
  int id = -1;
  if (!attachment.empty()) {
    id = data_->attachment_name_id(attachment);
    if (id < 0) return false;
  }
  slots_[s].base_attachment = slots_[s].attachment = id;
  return true;
}

const Attachment* Skeleton::attachment(int slot) const {
  const Slot& s = slots_[slot];
  int id = s.attachment;
  if (id < 0) return nullptr;
  const Skin* skin = skin_.get();
  uint64_t version = skin ? skin->version() : 0;
  // The skin's version is part of the cache key, so changing skins forces a new search. A failed
  // search is cached as null too.
  if (s.found_name == id && s.found_skin == version) return s.found;
  const Attachment* a = skin ? skin->find(slot, id) : nullptr;
  if (!a)
    if (const Skin* def = data_->default_skin()) a = def->find(slot, id);
  s.found = a;
  s.found_name = id;
  s.found_skin = version;
  return a;
}

void Skeleton::update_world_transforms() {
  const auto& bd = data_->bones();
  for (size_t i = 0; i < bones_.size(); ++i) {
    Bone& b = bones_[i];
    float r = b.rotation * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    // Scale applies before rotation: with rotation 90 and scale_x 2, the point (1, 0) lands on (0,
    // 2).
    Affine2 local{c * b.scale_x, -s * b.scale_y, s * b.scale_x, c * b.scale_y, b.x, b.y};
    // The single pass needs a parent to stand before its children, so that its world matrix is
    // already current.
    b.world = bd[i].parent < 0 ? local : bones_[bd[i].parent].world * local;
  }
}

}  // namespace eng
