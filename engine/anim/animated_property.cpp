/*
 * Maps a property name to its channel count, its stepped flag and a function that writes the
 * values to an object. One table serves both registration and lookup and holds the built-ins from
 * its first use, so a later add under a built-in name replaces it. Writers trust the caller to
 * pass at least as many floats as the type has channels, and those that need a component return
 * false when the object lacks it.
 */
#include "engine/anim/animated_property.hpp"

#include <cmath>
#include <map>

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"

namespace eng {
namespace {

using Table = std::map<std::string, AnimatedPropertyType>;

// Writes some channels of a Vec3 property, keeping the others.
template <class Get, class Set>
AnimatedPropertyType vec3_property(int first, int count, Get get, Set set) {
  return {count, false, [=](GameObject& go, const float* v) {
            // Reads the whole vector, overwrites part of it and sets it back. For "position.y"
            // (first 1, count 1), a value of 9 turns (3, 4, 5) into (3, 9, 5). first + count must
            // not exceed 3, as the channels are reached by stepping on from x.
            Vec3 cur = get(go.transform());
            float* c = &cur.x;
            for (int i = 0; i < count; ++i) c[first + i] = v[i];
            set(go.transform(), cur);
            return true;
          }};
}

void add_builtins(Table& t) {
  auto get_pos = [](Transform& tr) { return tr.local_position(); };
  auto set_pos = [](Transform& tr, Vec3 p) { tr.set_local_position(p); };
  auto get_scale = [](Transform& tr) { return tr.local_scale(); };
  auto set_scale = [](Transform& tr, Vec3 s) { tr.set_local_scale(s); };
  t["position"] = vec3_property(0, 3, get_pos, set_pos);
  t["position.x"] = vec3_property(0, 1, get_pos, set_pos);
  t["position.y"] = vec3_property(1, 1, get_pos, set_pos);
  t["position.z"] = vec3_property(2, 1, get_pos, set_pos);
  t["scale"] = vec3_property(0, 3, get_scale, set_scale);
  t["scale.x"] = vec3_property(0, 1, get_scale, set_scale);
  t["scale.y"] = vec3_property(1, 1, get_scale, set_scale);
  t["scale.z"] = vec3_property(2, 1, get_scale, set_scale);
  t["rotation.z"] = {1, false, [](GameObject& go, const float* v) {
                       Vec3 e = go.transform().local_euler_angles();
                       // x and y are read back and passed on, so only the turn about z changes.
                       go.transform().set_local_euler_angles({e.x, e.y, v[0]});
                       return true;
                     }};
  t["color"] = {4, false, [](GameObject& go, const float* v) {
                  ColorAnimatable* c = find_color_animatable(go);
                  if (c) c->set_animated_color({v[0], v[1], v[2], v[3]});
                  return c != nullptr;
                }};
  t["alpha"] = {1, false, [](GameObject& go, const float* v) {
                  ColorAnimatable* c = find_color_animatable(go);
                  if (!c) return false;
                  // Starts from the colour the component has now, so red, green and blue survive a
                  // change of alpha.
                  Color col = c->animated_color();
                  col.a = v[0];
                  c->set_animated_color(col);
                  return true;
                }};
  t["active"] = {1, true, [](GameObject& go, const float* v) {
                   go.set_active(v[0] > 0.5f);
                   return true;
                 }};
  // A flip-book's frame; stepped, so each frame holds until the next key.
  t["frame"] = {1, true, [](GameObject& go, const float* v) {
                  auto* s = go.get_component<SpriteRenderer>();
                  // Rounds to the nearest index, as a plain cast would turn 2.999 into 2.
                  if (s) s->frame = static_cast<int>(std::lround(v[0]));
                  return s != nullptr;
                }};
}

// Built on the first call, so add also works from another file's static initialiser, whatever
// order those run in.
Table& table() {
  static Table t = [] {
    Table init;
    add_builtins(init);
    return init;
  }();
  return t;
}

}  // namespace

void AnimatedProperties::add(const std::string& name, AnimatedPropertyType type) {
  table()[name] = std::move(type);
}

// The pointer stays valid when other names are added, since map nodes do not move; adding the same
// name again changes the type it points to.
const AnimatedPropertyType* AnimatedProperties::find(const std::string& name) {
  auto& t = table();
  auto it = t.find(name);
  return it == t.end() ? nullptr : &it->second;
}

// The order of the components decides: if several take a colour, only the first is driven.
ColorAnimatable* find_color_animatable(GameObject& go) {
  for (auto& c : go.components())
    if (auto* ca = dynamic_cast<ColorAnimatable*>(c.get())) return ca;
  return nullptr;
}

}  // namespace eng
