#pragma once
// What a frame animator clip can key on an object, by name. A property has a
// fixed number of float channels and writes them to the object it is keyed
// on. The built-in ones cover the transform, the active flag and the colour
// of anything that implements ColorAnimatable, and a SpriteRenderer's
// flip-book "frame" (stepped); modules above this one add theirs with
// AnimatedProperties::add: "fill_amount" (a UI Image) and "group_alpha" (a UI
// AlphaGroup).
//
// Built-in names:
//   position, position.x, position.y, position.z   local position
//   scale, scale.x, scale.y, scale.z               local scale
//   rotation.z                                      local rotation about the view axis, degrees
//   color (4 channels), alpha                       through ColorAnimatable
//   active                                          the object's own active flag (> 0.5 is on)
//   frame                                           a SpriteRenderer's frame index (stepped)
#include <functional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/color_animatable.hpp"

namespace eng {

class GameObject;

struct AnimatedPropertyType {
  int channels = 1;
  bool stepped = false;  // holds each key's value until the next key (flags, frame indices)
  // Writes the channels to the object; false when it has nothing this property drives.
  std::function<bool(GameObject&, const float* values)> write;
};

class AnimatedProperties {
 public:
  // Adds or replaces a property type.
  static void add(const std::string& name, AnimatedPropertyType type);
  static const AnimatedPropertyType* find(const std::string& name);
};

// The first ColorAnimatable component on an object, or null.
ColorAnimatable* find_color_animatable(GameObject& go);

}  // namespace eng
