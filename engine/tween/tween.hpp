#pragma once
// Tween shortcuts on the current world's tweens (the Animation subsystem's).
// Each returns a handle for chaining options:
//   eng::tween::move(cam, target, 0.2f).set_ease(eng::Ease::Linear).on_complete([] { ... });
// Transform tweens are keyed by the transform; the callback forms take the
// key explicitly (null: no key, never killed on its own).
#include <functional>

#include "engine/anim/tweens.hpp"
#include "engine/core/math.hpp"

namespace eng {

class Transform;
class ColorAnimatable;
class Camera;
class AlphaGroup;
class Image;

namespace tween {

// The current world's tweens; throws MissingReference without an Animation subsystem.
Tweens& manager();

TweenHandle move(Transform& t, Vec3 to, float duration);  // world position
TweenHandle local_move(Transform& t, Vec3 to, float duration);
TweenHandle local_move_x(Transform& t, float to, float duration);
TweenHandle local_move_y(Transform& t, float to, float duration);
TweenHandle local_move_z(Transform& t, float to, float duration);
// Shakes the local position and ends exactly where it started.
TweenHandle shake_position(Transform& t, float duration, float strength, int vibrato = 10,
                           float randomness = 90, bool snapping = false, bool fade_out = true);
TweenHandle shake(const Object* key, std::function<Vec3()> get, std::function<void(Vec3)> set,
                  const ShakeSettings& settings);

// Any float: a camera's orthographic size, an alpha, a fill amount.
TweenHandle to(const Object* key, std::function<float()> get, std::function<void(float)> set, float end,
               float duration);
inline TweenHandle fade(const Object* key, std::function<float()> get, std::function<void(float)> set,
                        float alpha, float duration) {
  return to(key, std::move(get), std::move(set), alpha, duration);
}
inline TweenHandle fill(const Object* key, std::function<float()> get, std::function<void(float)> set,
                        float amount, float duration) {
  return to(key, std::move(get), std::move(set), amount, duration);
}
TweenHandle color(const Object* key, std::function<Color()> get, std::function<void(Color)> set, Color end,
                  float duration);
// Colour and alpha of a ColorAnimatable component (a sprite, a world text, a
// skeleton's tint, a UI image or text), keyed by that component.
TweenHandle color(ColorAnimatable& target, Color end, float duration);
TweenHandle fade(ColorAnimatable& target, float alpha, float duration);
// The typed shortcuts, each keyed by its component.
TweenHandle orthographic_size(Camera& camera, float size, float duration);  // the zoom
TweenHandle fade(AlphaGroup& group, float alpha, float duration);           // a whole subtree
TweenHandle fill(Image& image, float amount, float duration);               // clamped to 0..1

void kill(const Object& key);
int complete(const Object& key, bool run_callbacks = true);

}  // namespace tween
}  // namespace eng
