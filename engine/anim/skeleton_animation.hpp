#pragma once
// The skeleton player component: one skeleton from a skeleton data file,
// one animation track, events by name, skins, and the triangles that draw it.
//
// The data file is loaded on first use (awake at the latest) from its path
// relative to the content folder and shared through SkeletonLibrary. Changing
// `skeleton_data` later rebuilds the skeleton on next use. The animation
// phase advances it by scaled frame time × time_scale; after the late
// updates it is posed for drawing. Drawing follows the object's transform
// exactly, so a negative x scale mirrors it.
//
// Events: handlers are bound to an event name. An event fires once each
// time the track passes its key (each loop when looping); a replaced
// animation fires nothing more. An event nobody handles logs one warning.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_state.hpp"
#include "engine/anim/event_handlers.hpp"
#include "engine/anim/players.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/render/color_animatable.hpp"
#include "engine/render/draw_item.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/scene/component.hpp"

namespace eng {

using SkeletonEventHandler = AnimationEventHandler;

class SkeletonAnimation final : public Component, public SkeletonPlayer, public ColorAnimatable {
  ENG_COMPONENT(SkeletonAnimation)

 public:
  // Editor fields.
  std::string skeleton_data;      // e.g. "skeletons/demo_humanoid.json" (content folder)
  std::string initial_skin;       // empty: only the data's "default" skin
  std::string initial_animation;  // empty: stands in the setup pose
  bool loop = true;               // whether the initial animation loops
  int sorting_layer = 0;          // draw order before depth (see DrawItem)
  int order_in_layer = 0;
  Color color;                    // tint over every slot

  // Clips and tweens drive the tint (a hit flash, a fade).
  Color animated_color() const override { return color; }
  void set_animated_color(const Color& c) override { color = c; }

  void visit_fields(FieldVisitor& v) override;
  void awake() override;

  // SkeletonPlayer. An unknown name logs an Error and keeps what plays; an
  // empty name does nothing.
  void set_animation(const std::string& name, bool loop) override;
  std::string current_animation() const override;
  float animation_duration(const std::string& name) const override;
  float time_scale() const override { return time_scale_; }
  void set_time_scale(float scale) { time_scale_ = scale; }

  // Event handlers by event name; the id removes one again. A handler bound
  // to an owner is dropped once the owner is destroyed.
  int on_event(const std::string& event, SkeletonEventHandler fn);
  int on_event(const std::string& event, Component& owner, SkeletonEventHandler fn);
  void remove_event_handler(int id);

  // Skins. set_skin by name logs an Error for an unknown name and keeps the
  // skin. A made-up skin (Skin::add_skin of several) goes in by pointer.
  bool set_skin(const std::string& name);
  void set_skin(std::shared_ptr<const Skin> skin);
  void set_slots_to_setup_pose();

  // The loaded data and pose; null when there is no (valid) data file.
  // Changes made through skeleton() show from the next pose.
  const SkeletonData* data() const;
  Skeleton* skeleton();
  // The skeleton posed for the current track time, for reading.
  const Skeleton* posed_skeleton() const;
  const AnimationState* state() const;

  // Advances the track by dt × time_scale (dt in seconds of frame time),
  // firing events. The animation phase calls this with scaled frame time.
  void advance(float dt);
  // Poses bones and slots for the current track time (no-op when current).
  void update_pose() const;
  // A bone's position in world space, posed for the current time.
  Vec3 bone_world_position(int bone) const;
  // Appends this skeleton's triangles (world units), one item per run of
  // slots that share a texture, in slot order. With a view (world units),
  // a skeleton wholly outside it adds nothing.
  void build_draw_items(std::vector<DrawItem>& out, const Rect* view = nullptr) const;
  // The same written straight into a frame's list (nothing allocated once it has grown).
  void build_draw_items(DrawList& out, const Rect* view = nullptr) const;

 private:
  // Everything built from the data file; rebuilt when the path changes.
  struct Runtime {
    bool tried = false;
    std::string path;  // what `data` came from
    std::shared_ptr<const SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
    AnimationState state;
    bool pose_dirty = true;
  };

  Runtime& runtime() const;

  float time_scale_ = 1;
  // Loaded on first use, which may be a const query (a duration, the name).
  mutable Runtime rt_;
  mutable uint32_t generation_ = 0;  // bumps when the track is replaced or rebuilt
  EventHandlers handlers_;
};

}  // namespace eng
