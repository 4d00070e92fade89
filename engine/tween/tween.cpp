/*
 * Turns each tween request into a getter, a setter, an end value and a duration, and hands them to
 * the Tweens object of the current world's AnimationSystem. Values travel in a four-slot
 * TweenValue, with a count saying how many slots are in use: 1 for a scalar, 3 for a vector, 4 for
 * a colour. The closures built for engine objects hold plain pointers, so a target must stay alive
 * for as long as its tween may still call them.
 */
#include "engine/tween/tween.hpp"

#include "engine/anim/animated_property.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/core/guard.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/alpha_group.hpp"
#include "engine/ui/image.hpp"

namespace eng::tween {

// Looked up on every call instead of cached, so a tween goes to whichever world is current at that
// moment. The same exception covers having no current world and having a world without the
// subsystem.
Tweens& manager() {
  World* w = World::current_or_null();
  AnimationSystem* a = w ? AnimationSystem::of(*w) : nullptr;
  if (!a) throw MissingReference("tweens need the Animation subsystem, which is not installed");
  return a->tweens();
}

namespace {

// The accessors are plain function pointers, so only lambdas without captures fit; the transform
// reaches them as an argument.
TweenHandle vec3(Transform& t, Vec3 to, float duration, Vec3 (*get)(Transform&), void (*set)(Transform&, Vec3)) {
  Transform* tp = &t;
  return manager().add(
      &t, 3,
      [tp, get] {
        Vec3 v = get(*tp);
        return TweenValue{v.x, v.y, v.z, 0};
      },
      [tp, set](const TweenValue& v) { set(*tp, {v[0], v[1], v[2]}); }, {to.x, to.y, to.z, 0}, duration);
}

// One axis of the local position; the other two are left as they are each frame.
TweenHandle local_axis(Transform& t, int axis, float to, float duration) {
  Transform* tp = &t;
  return manager().add(
      &t, 1,
      [tp, axis] {
        Vec3 p = tp->local_position();
        // Counting on from x needs x, y and z to lie next to each other in Vec3, and axis to be 0,
        // 1 or 2.
        return TweenValue{(&p.x)[axis], 0, 0, 0};
      },
      [tp, axis](const TweenValue& v) {
        // Reading the position afresh lets tweens on different axes of one transform run together:
        // writing 5 to axis 0 of (1, 2, 3) gives (5, 2, 3).
        Vec3 p = tp->local_position();
        (&p.x)[axis] = v[0];
        tp->set_local_position(p);
      },
      {to, 0, 0, 0}, duration);
}

// A cross-cast to the Object part of the same instance; the key is null when the target has none.
const Object* key_of(ColorAnimatable& c) { return dynamic_cast<const Object*>(&c); }

}  // namespace

TweenHandle move(Transform& t, Vec3 to, float duration) {
  return vec3(
      t, to, duration, [](Transform& x) { return x.position(); }, [](Transform& x, Vec3 p) { x.set_position(p); });
}

TweenHandle local_move(Transform& t, Vec3 to, float duration) {
  return vec3(
      t, to, duration, [](Transform& x) { return x.local_position(); },
      [](Transform& x, Vec3 p) { x.set_local_position(p); });
}

TweenHandle local_move_x(Transform& t, float to, float duration) { return local_axis(t, 0, to, duration); }
TweenHandle local_move_y(Transform& t, float to, float duration) { return local_axis(t, 1, to, duration); }
TweenHandle local_move_z(Transform& t, float to, float duration) { return local_axis(t, 2, to, duration); }

TweenHandle shake_position(Transform& t, float duration, float strength, int vibrato, float randomness,
                           bool snapping, bool fade_out) {
  Transform* tp = &t;
  ShakeSettings s{duration, strength, vibrato, randomness, snapping, fade_out};
  return manager().add_shake(
      &t, [tp] { return tp->local_position(); }, [tp](Vec3 p) { tp->set_local_position(p); }, s);
}

TweenHandle shake(const Object* key, std::function<Vec3()> get, std::function<void(Vec3)> set,
                  const ShakeSettings& settings) {
  return manager().add_shake(key, std::move(get), std::move(set), settings);
}

// The scalar path that fade, orthographic_size and fill all go through.
TweenHandle to(const Object* key, std::function<float()> get, std::function<void(float)> set, float end,
               float duration) {
  return manager().add(
      key, 1, [g = std::move(get)] { return TweenValue{g(), 0, 0, 0}; },
      [s = std::move(set)](const TweenValue& v) { s(v[0]); }, {end, 0, 0, 0}, duration);
}

TweenHandle color(const Object* key, std::function<Color()> get, std::function<void(Color)> set, Color end,
                  float duration) {
  return manager().add(
      key, 4,
      [g = std::move(get)] {
        Color c = g();
        return TweenValue{c.r, c.g, c.b, c.a};
      },
      [s = std::move(set)](const TweenValue& v) { s({v[0], v[1], v[2], v[3]}); }, {end.r, end.g, end.b, end.a},
      duration);
}

TweenHandle color(ColorAnimatable& target, Color end, float duration) {
  ColorAnimatable* c = &target;
  return color(
      key_of(target), [c] { return c->animated_color(); }, [c](Color v) { c->set_animated_color(v); }, end,
      duration);
}

// Only alpha is tweened. Red, green and blue are read again at each write, so changes made to them
// meanwhile survive, whereas a colour tween overwrites all four.
TweenHandle fade(ColorAnimatable& target, float alpha, float duration) {
  ColorAnimatable* c = &target;
  return to(
      key_of(target), [c] { return c->animated_color().a; },
      [c](float a) {
        Color col = c->animated_color();
        col.a = a;
        c->set_animated_color(col);
      },
      alpha, duration);
}

TweenHandle orthographic_size(Camera& camera, float size, float duration) {
  Camera* c = &camera;
  return to(
      c, [c] { return c->orthographic_size; }, [c](float v) { c->orthographic_size = v; }, size,
      duration);
}

TweenHandle fade(AlphaGroup& group, float alpha, float duration) {
  AlphaGroup* g = &group;
  return to(
      g, [g] { return g->alpha; }, [g](float v) { g->alpha = v; }, alpha, duration);
}

TweenHandle fill(Image& image, float amount, float duration) {
  Image* i = &image;
  return to(
      i, [i] { return i->fill_amount; }, [i](float v) { i->set_fill_amount(v); }, amount, duration);
}

// Expects the object used as the key at creation, such as the Transform for move() or the Image
// for fill().
void kill(const Object& key) { manager().kill(key); }
int complete(const Object& key, bool run_callbacks) { return manager().complete(key, run_callbacks); }

}  // namespace eng::tween
