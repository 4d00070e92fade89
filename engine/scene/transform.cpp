/*
 * Stores position, rotation and scale relative to the parent and derives world values from them on
 * demand. The local setters write one field and then flag the whole subtree; world() rebuilds a
 * flagged matrix through the parent chain and caches it. The world setters convert into the
 * parent's space and go through the local setters, so flags and listener calls come from one
 * place. Code that writes a local field directly must mark the subtree itself, as set_parent does.
 */
#include "engine/scene/transform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.hpp"

namespace eng {

const Affine& Transform::world() const {
  if (dirty_) {
    Affine local{Mat3::from_rotation_scale(local_rot_, local_scale_), local_pos_};
    world_ = parent_ ? parent_->world() * local : local;
    dirty_ = false;
  }
  return world_;
}

// The walk does not stop at nodes that are already dirty, because has_changed may have been
// cleared below them. The listener is told once, until has_changed is cleared again.
void Transform::mark_dirty() {
  dirty_ = true;
  if (!has_changed) {
    has_changed = true;
    if (listener) listener->transform_changed(*this);
  }
  for (Transform* c : children_) c->mark_dirty();
}

Quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * local_rot_ : local_rot_;
}

void Transform::set_rotation(const Quat& q) {
  set_local_rotation(parent_ ? parent_->rotation().inverse() * q : q);
}

Vec3 Transform::lossy_scale() const {
  return parent_ ? Vec3{parent_->lossy_scale().x * local_scale_.x,
                        parent_->lossy_scale().y * local_scale_.y,
                        parent_->lossy_scale().z * local_scale_.z}
                 : local_scale_;
}

// Under an unrotated parent at x 10 with scale 2, a world x of 14 becomes local x (14 - 10) / 2 =
// 2.
void Transform::set_position(Vec3 p) {
  set_local_position(parent_ ? parent_->inverse_transform_point(p) : p);
}

Vec3 Transform::inverse_transform_point(Vec3 p) const {
  const Affine& w = world();
  return w.linear.inverse() * (p - w.translation);
}

void Transform::mark_world_dirty() {
  dirty_ = true;
  for (Transform* c : children_) c->mark_world_dirty();
}

void Transform::set_local_position_for_drawing(Vec3 p) {
  local_pos_ = p;
  mark_world_dirty();
}

void Transform::set_local_position(Vec3 p) {
  local_pos_ = p;
  mark_dirty();
}

void Transform::set_local_rotation(const Quat& q) {
  local_rot_ = q;
  mark_dirty();
}

void Transform::set_local_scale(Vec3 s) {
  local_scale_ = s;
  mark_dirty();
}

void Transform::rotate_z(float degrees) { set_local_rotation(local_rot_ * Quat::euler_z(degrees)); }

void Transform::set_parent(Transform* parent, bool keep_world) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->is_child_of(this)) return;  // would make a cycle
  // The world pose is read before relinking, since these getters walk the old parent chain.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossy_scale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keep_world) {
    Vec3 ps = parent_ ? parent_->lossy_scale() : Vec3{1, 1, 1};
    // Avoids dividing by a scale near zero: world scale 6 under a parent scale of 3 gives local 2,
    // under 0 it stays 6.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    local_scale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    local_rot_ = parent_ ? parent_->rotation().inverse() * wr : wr;
    local_pos_ = parent_ ? parent_->inverse_transform_point(wp) : wp;
  }
  mark_dirty();
  owner_->on_parent_changed();
}

// An empty path gives this transform, an unmatched name null; among children of equal name the
// first wins.
Transform* Transform::find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->game_object().name() == part) {
        next = c;
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::is_child_of(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::sibling_index() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace eng
