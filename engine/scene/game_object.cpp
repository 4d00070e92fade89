/*
 * Changes an object's state and passes the news on to its World. Activity, parent and layer
 * changes and new components are stored here first, then reported, so listeners read the new
 * values. While constructed_ is false, layer, parent and attach reports are held back.
 */
#include "engine/scene/game_object.hpp"

#include "engine/scene/layers.hpp"
#include "engine/scene/world.hpp"

namespace eng {

GameObject::GameObject(World& world, std::string name)
    : name_(std::move(name)), world_(&world), transform_(this) {}

GameObject::~GameObject() = default;

// An index outside 0 to kMax - 1 is ignored, as is the current layer.
void GameObject::set_layer(int layer) {
  if (layer < 0 || layer >= Layers::kMax || layer == layer_) return;
  layer_ = layer;
  // Colliders on this object take their filter from the layer.
  if (constructed_ && !destroying_)
    for (auto& s : world_->subsystems()) s->on_layer_changed(*this);
}

bool GameObject::active_in_hierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->game_object().active_self_) return false;
  return true;
}

void GameObject::set_active(bool on) {
  if (active_self_ == on) return;
  active_self_ = on;
  world_->activation_changed(*this);
}

void GameObject::on_parent_changed() {
  // A new parent may switch the effective activity of the whole subtree.
  if (!constructed_) return;
  world_->activation_changed(*this);
  if (!destroying_)
    for (auto& s : world_->subsystems()) s->on_parent_changed(*this);
}

// Owner and phases are set before component_attached, which receives a component already in the
// list.
Component* GameObject::attach(std::unique_ptr<Component> c, uint8_t phases) {
  c->owner_ = this;
  c->phases_ = phases;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (constructed_) world_->component_attached(*raw);
  return raw;
}

}  // namespace eng
