/*
 * Plays one skeleton: it loads the data on demand, moves the track, fires events, poses the bones
 * and writes triangles. Access goes through runtime(), which rebuilds rt_ whenever skeleton_data
 * differs from the path it was built from. advance only moves time and sets pose_dirty; the pose
 * is worked out when update_pose next runs, which drawing and bone queries trigger themselves.
 * generation_ links track changes to advance, so that a handler which replaces the animation ends
 * the event loop of the old one.
 */
#include "engine/anim/skeleton_animation.hpp"

#include <algorithm>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/texture_lookup.hpp"
#include "engine/core/guard.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"

namespace eng {

ENG_REGISTER_COMPONENT(SkeletonAnimation);

void SkeletonAnimation::visit_fields(FieldVisitor& v) {
  v.field("skeleton_data", skeleton_data);
  v.field("initial_skin", initial_skin);
  v.field("initial_animation", initial_animation);
  v.field("loop", loop);
  v.field("time_scale", time_scale_);
  v.field("sorting_layer", sorting_layer);
  v.field("order_in_layer", order_in_layer);
  v.field("color", color);
}

void SkeletonAnimation::awake() {
  if (AnimationSystem* sys = AnimationSystem::of(game_object().world())) sys->add(*this);
  else Log::warning("SkeletonAnimation on \"" + name() + "\": no Animation subsystem, it will not play");
  // Loads now rather than at the first query, so a bad path, skin or animation name is reported at
  // awake.
  runtime();
}

SkeletonAnimation::Runtime& SkeletonAnimation::runtime() const {
  // The path is the only thing compared: a later change to initial_skin or initial_animation has
  // no effect until skeleton_data changes too.
  if (rt_.tried && rt_.path == skeleton_data) return rt_;
  rt_ = Runtime{};
  ++generation_;
  // Set before loading, so a file that fails is not tried again on every call, only after the path
  // changes.
  rt_.tried = true;
  rt_.path = skeleton_data;
  if (skeleton_data.empty()) return rt_;
  rt_.data = SkeletonLibrary::get(skeleton_data);
  if (!rt_.data) return rt_;
  rt_.skeleton = std::make_unique<Skeleton>(rt_.data);
  if (!initial_skin.empty()) {
    if (auto skin = rt_.data->find_skin(initial_skin)) rt_.skeleton->set_skin(skin);
    else Log::error("SkeletonAnimation on \"" + name() + "\": no skin \"" + initial_skin + "\" in " + skeleton_data);
  }
  if (!initial_animation.empty()) {
    if (const Animation* a = rt_.data->find_animation(initial_animation)) rt_.state.set_animation(a, loop);
    else
      Log::error("SkeletonAnimation on \"" + name() + "\": no animation \"" + initial_animation + "\" in " +
                 skeleton_data);
  }
  return rt_;
}

// ------------------------------------------------------------------ track

void SkeletonAnimation::set_animation(const std::string& anim, bool looped) {
  if (anim.empty()) return;
  Runtime& rt = runtime();
  if (!rt.data) return;  // the missing file was reported when it failed to load
  const Animation* a = rt.data->find_animation(anim);
  if (!a) {
    Log::error("SkeletonAnimation on \"" + name() + "\": no animation \"" + anim + "\" in " + rt.path);
    return;
  }
  rt.state.set_animation(a, looped);
  rt.pose_dirty = true;
  // Also bumped when the same animation is set again, since that too is a new track to a running
  // advance.
  ++generation_;
}

std::string SkeletonAnimation::current_animation() const {
  const Animation* a = runtime().state.animation();
  return a ? a->name : std::string();
}

float SkeletonAnimation::animation_duration(const std::string& anim) const {
  Runtime& rt = runtime();
  const Animation* a = rt.data ? rt.data->find_animation(anim) : nullptr;
  return a ? a->duration : 0.0f;
}

void SkeletonAnimation::advance(float dt) {
  Runtime& rt = runtime();
  if (!rt.skeleton || !rt.state.animation()) return;
  auto keep = rt.data;  // a handler may swap the data file; the keys stay valid meanwhile
  uint32_t gen = generation_;
  // With dt 0.02 and time_scale_ 0.5 the track moves 0.01 seconds.
  double step = static_cast<double>(dt) * static_cast<double>(time_scale_);
  rt.state.update(step, [&](const EventKey& e) {
    handlers_.dispatch(e, "SkeletonAnimation on \"" + name() + "\" playing \"" + current_animation() + "\"");
    // False stops the remaining events of this step once a handler has replaced the track or
    // caused a rebuild.
    return generation_ == gen;
  });
  // Set after the events: a handler that asks for a bone position poses the skeleton and clears
  // the flag.
  rt_.pose_dirty = true;
}

// ------------------------------------------------------------------ events

int SkeletonAnimation::on_event(const std::string& event, SkeletonEventHandler fn) {
  return handlers_.add(event, std::move(fn));
}

int SkeletonAnimation::on_event(const std::string& event, Component& owner, SkeletonEventHandler fn) {
  return handlers_.add(event, owner, std::move(fn));
}

void SkeletonAnimation::remove_event_handler(int id) { handlers_.remove(id); }

// ------------------------------------------------------------------ skins

bool SkeletonAnimation::set_skin(const std::string& skin) {
  Runtime& rt = runtime();
  if (!rt.data) return false;
  auto s = rt.data->find_skin(skin);
  if (!s) {
    Log::error("SkeletonAnimation on \"" + name() + "\": no skin \"" + skin + "\" in " + rt.path);
    return false;
  }
  // The pose need not be redone: slots store attachment name ids, and Skeleton::attachment
  // resolves them against the current skin when drawing.
  rt.skeleton->set_skin(std::move(s));
  return true;
}

void SkeletonAnimation::set_skin(std::shared_ptr<const Skin> skin) {
  Runtime& rt = runtime();
  if (rt.skeleton) rt.skeleton->set_skin(std::move(skin));
}

void SkeletonAnimation::set_slots_to_setup_pose() {
  Runtime& rt = runtime();
  if (!rt.skeleton) return;
  rt.skeleton->set_slots_to_setup_pose();
  // The reset also overwrites the posed colours and attachments, so the track must be applied over
  // them again.
  rt.pose_dirty = true;
}

const SkeletonData* SkeletonAnimation::data() const { return runtime().data.get(); }
Skeleton* SkeletonAnimation::skeleton() {
  Runtime& rt = runtime();
  rt.pose_dirty = true;  // the caller may change bones or slots
  return rt.skeleton.get();
}
const Skeleton* SkeletonAnimation::posed_skeleton() const {
  // This goes through runtime(), so rt_ can be read directly afterwards.
  update_pose();
  return rt_.skeleton.get();
}

// Points into rt_, so the address lasts as long as the component, but a rebuild resets what it
// shows.
const AnimationState* SkeletonAnimation::state() const { return &runtime().state; }

// ------------------------------------------------------------------ pose and drawing

void SkeletonAnimation::update_pose() const {
  Runtime& rt = runtime();
  if (!rt.skeleton || !rt.pose_dirty) return;
  // The order matters: the reset clears the last frame's keys, the track writes over the base, and
  // the matrices are folded from the result.
  rt.skeleton->begin_pose();
  rt.state.apply(*rt.skeleton);
  rt.skeleton->update_world_transforms();
  rt.pose_dirty = false;
}

Vec3 SkeletonAnimation::bone_world_position(int bone) const {
  update_pose();
  const Skeleton* sk = rt_.skeleton.get();
  // Without a skeleton, or with an index out of range such as the -1 of a failed search, the
  // object's own position is returned.
  if (!sk || bone < 0 || bone >= static_cast<int>(sk->bones().size())) return transform().position();
  const Affine2& w = sk->bones()[bone].world;
  return transform().transform_point({w.tx, w.ty, 0});
}

namespace {

// The id is kept on the attachment itself, which skeletons on the same data share, and is looked
// up again only when the lookup generation changes. Other kinds than Region draw with texture 0.
TextureId texture_of(const Attachment& a) {
  if (a.kind != Attachment::Kind::Region) return 0;
  uint32_t gen = texture_lookup_generation();
  if (a.texture_generation != gen) {
    a.texture_id = lookup_texture(a.texture);
    a.texture_generation = gen;
  }
  return a.texture_id;
}

}  // namespace

void SkeletonAnimation::build_draw_items(DrawList& out, const Rect* view) const {
  update_pose();
  const Skeleton* sk = rt_.skeleton.get();
  if (!sk) return;
  // The object's pose restricted to the view plane: exact, mirrors included.
  const Affine& w = transform().world();
  // Takes the x and y rows and columns and the x and y translation; z survives only in the draw
  // key.
  Affine2 object{w.linear.m[0][0], w.linear.m[0][1], w.linear.m[1][0], w.linear.m[1][1],
                 w.translation.x, w.translation.y};
  const auto& slots = sk->slots();
  const auto& slot_data = sk->data().slots();
  const auto& bones = sk->bones();
  const DrawKey key{DrawPass::World, sorting_layer, order_in_layer, w.translation.z};
  const DrawList::Mark start = out.mark();  // what is before belongs to others
  bool open = false;
  TextureId open_texture = 0;
  // The bounds start inside out, so the first vertex sets both ends.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (size_t i = 0; i < slots.size(); ++i) {
    const Attachment* att = sk->attachment(static_cast<int>(i));
    if (!att || att->positions.empty()) continue;
    Color c = color * slots[i].color * att->color;
    // Skipped before it can start an item, break a run or widen the bounds.
    if (c.a <= 0) continue;
    TextureId tex = texture_of(*att);
    // Slots on textures A, A, B, A give three items; joining the last A to the first run would
    // change which slot covers which.
    if (!open || open_texture != tex) {
      out.begin(key, tex);  // one item per run of slots on one texture
      open = true;
      open_texture = tex;
    }
    // Read right to left: attachment space to skeleton space through the bone, then to world space
    // through the object.
    Affine2 m = object * bones[slot_data[i].bone].world;
    const size_t nv = att->positions.size(), ni = att->indices.size();
    uint32_t base = 0, ib = 0;
    Vertex* dst = out.append_vertices(nv, &base);
    const bool uv = !att->uvs.empty();
    for (size_t v = 0; v < nv; ++v) {
      const Vec2 p = m.apply(att->positions[v]);
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      dst[v] = {p, c, uv ? att->uvs[v] : Vec2{}};
    }
    int* idst = out.append_indices(ni, &ib);
    const int offset = static_cast<int>(base);
    // Attachment indices count from 0, so they shift by where these vertices start: with base 4,
    // index 2 becomes 6.
    for (size_t k = 0; k < ni; ++k) idst[k] = att->indices[k] + offset;
    // A shape is one colour: its outline lets a software target fill it as one polygon.
    if (att->outline_first >= 0 && static_cast<size_t>(att->outline_first) + 3 <= nv)
      out.append_outline({base + static_cast<uint32_t>(att->outline_first),
                          static_cast<uint32_t>(nv - att->outline_first), ib, static_cast<uint32_t>(ni)});
  }
  // The bounds are known only after the vertices are written, hence a rollback instead of an early
  // exit. Touching counts as visible: for a view from x 0 to 10, x0 = 10 stays and 10.5 is
  // dropped. Testing open keeps the inside-out bounds of an empty draw from being compared.
  if (view && open &&
      (x1 < view->x || x0 > view->x + view->w || y1 < view->y || y0 > view->y + view->h))
    out.rollback(start);  // off screen: nothing of it would show
}

void SkeletonAnimation::build_draw_items(std::vector<DrawItem>& out, const Rect* view) const {
  // A list of its own lets this overload share the batching and culling above before converting
  // the result to items.
  DrawList list;
  build_draw_items(list, view);
  list.to_items(out);
}

}  // namespace eng
