#pragma once
// Position, rotation and scale in a parent/child hierarchy. World values are
// derived on demand from the exact affine composition of the parents, so a
// negative x scale mirrors a whole subtree correctly.
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace eng {

class GameObject;
class Transform;

// Told when a watched transform's has_changed flag turns on (the physics
// watches the transforms of its bodies and colliders this way, so a sync
// visits only what moved).
class TransformListener {
 public:
  virtual void transform_changed(Transform& t) = 0;

 protected:
  ~TransformListener() = default;
};

class Transform : public Object {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject& game_object() const { return *owner_; }

  // World space.
  Vec3 position() const { return world().translation; }
  void set_position(Vec3 p);
  Quat rotation() const;
  void set_rotation(const Quat& q);
  Vec3 euler_angles() const { return rotation().euler_angles(); }
  void set_euler_angles(Vec3 e) { set_rotation(Quat::euler(e.x, e.y, e.z)); }
  Vec3 lossy_scale() const;
  const Affine& world() const;

  // Local space.
  Vec3 local_position() const { return local_pos_; }
  void set_local_position(Vec3 p);
  // Moves this subtree for drawing only: has_changed and the listener are left
  // alone, so the physics never hears of it. The caller puts the old value back
  // before anything but drawing runs (see PoseInterpolation).
  void set_local_position_for_drawing(Vec3 p);
  Quat local_rotation() const { return local_rot_; }
  void set_local_rotation(const Quat& q);
  Vec3 local_euler_angles() const { return local_rot_.euler_angles(); }
  void set_local_euler_angles(Vec3 e) { set_local_rotation(Quat::euler(e.x, e.y, e.z)); }
  Vec3 local_scale() const { return local_scale_; }
  void set_local_scale(Vec3 s);

  // Turn about the view axis by degrees.
  void rotate_z(float degrees);
  Vec3 transform_point(Vec3 local) const { return world().apply(local); }
  Vec3 inverse_transform_point(Vec3 world_point) const;

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Keeps the world pose by default, like the editor does.
  void set_parent(Transform* parent, bool keep_world = true);
  size_t child_count() const { return children_.size(); }
  Transform* child(size_t i) const { return children_.at(i); }
  const std::vector<Transform*>& children() const { return children_; }
  // A child by a path of names separated by '/'.
  Transform* find(std::string_view path) const;
  Transform* root();
  bool is_child_of(const Transform* other) const;
  int sibling_index() const;

  // Set on any write to this transform or an ancestor; the physics sync clears it.
  bool has_changed = true;
  // Called each time has_changed turns from false to true; null when unwatched.
  TransformListener* listener = nullptr;

 private:
  void mark_dirty();
  void mark_world_dirty();
  Vec3 local_pos_;
  Quat local_rot_;
  Vec3 local_scale_{1, 1, 1};
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Affine world_;
  mutable bool dirty_ = true;
};

}  // namespace eng
