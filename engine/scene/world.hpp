#pragma once
// The world: every live object in creation order, the lifecycle bookkeeping
// (pending starts, destroy queue), routines and delayed calls, scene loading,
// and the subsystems (physics, rendering, audio, ...) that plug into a frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/prefab.hpp"
#include "engine/time/routine.hpp"

namespace eng {

// A piece of the engine that takes part in frames: input, physics, animation,
// rendering, audio. The frame loop calls the hooks in the order listed, each
// subsystem in the order it was added.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual const char* name() const = 0;
  virtual void begin_frame() {}        // platform events, before the clocks advance
  virtual void fixed_step() {}         // inside a physics step, after fixed_update callbacks
  virtual void animate() {}            // animation phase, after routines
  virtual void after_late_update() {}  // after late updates: final poses for drawing
  virtual void render() {}             // drawing, when a frame is to be shown
  // Saves the frame just drawn as a PNG; false when this subsystem draws nothing.
  virtual bool capture(const std::string& /*png_path*/) { return false; }
  virtual void end_frame() {}          // after drawing
  virtual void on_scene_unloaded() {}  // the old scene is gone, the new one not yet built
  // Object changes the physics has to follow (refilter, re-attach colliders).
  virtual void on_layer_changed(GameObject&) {}   // set_layer gave it another layer
  virtual void on_parent_changed(GameObject&) {}  // it moved under another parent
};

// The live objects in creation order, handed out as plain pointers: the world
// owns them, and a pointer stays good until the object is really destroyed.
class ObjectList {
 public:
  using Owned = std::vector<std::unique_ptr<GameObject>>;
  class iterator {
   public:
    using value_type = GameObject*;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    explicit iterator(Owned::const_iterator at) : at_(at) {}
    GameObject* operator*() const { return at_->get(); }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    iterator operator++(int) { return iterator(at_++); }
    bool operator==(const iterator& o) const { return at_ == o.at_; }

   private:
    Owned::const_iterator at_;
  };
  explicit ObjectList(const Owned& owned) : owned_(&owned) {}
  iterator begin() const { return iterator(owned_->begin()); }
  iterator end() const { return iterator(owned_->end()); }
  size_t size() const { return owned_->size(); }
  bool empty() const { return owned_->empty(); }
  GameObject* operator[](size_t i) const { return (*owned_)[i].get(); }

 private:
  const Owned* owned_;
};

// Called in the update phase right after the components of order below -950
// (the input reader) and before the scene managers; the UI dispatches here.
using UpdateHook = std::function<void()>;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the game code talks to; set by the engine (and by tests).
  static World& current();
  static World* current_or_null();
  static void set_current(World* w);

  // Objects. The world owns every object it makes, from new_object() or
  // create() until the object is really destroyed.
  GameObject* create(const std::string& name, Transform* parent = nullptr);
  // An object that is not in the world yet, for loaders: they fill in a tree,
  // then commit_tree() adds it or discard_tree() drops it.
  GameObject* new_object(const std::string& name);
  // Copies of templates and of live objects. Refs inside the copied tree are
  // remapped; active copies get awake() before this returns.
  GameObject* instantiate(const PrefabRef& prefab, Transform* parent = nullptr);
  GameObject* instantiate(const PrefabRef& prefab, Vec3 position, Quat rotation,
                          Transform* parent = nullptr);
  GameObject* instantiate(GameObject& original, Transform* parent = nullptr);
  GameObject* instantiate(GameObject& original, Vec3 position, Quat rotation,
                          Transform* parent = nullptr);
  void destroy(GameObject* go);
  void destroy(Component* c);
  void destroy_immediate_all();  // tears everything down, persistent objects included
  void dont_destroy_on_load(GameObject* go);

  // Scene-wide search: the first enabled T on an active object, in creation order.
  template <class T>
  T* find_object_of_type() const;
  template <class T>
  std::vector<T*> find_objects_of_type() const;
  GameObject* find(const std::string& name) const;  // first active object with that name
  GameObject* find_by_path(const std::string& path) const;
  Object* lookup(ObjectId id) const;
  ObjectList objects() const { return ObjectList(objects_); }

  // Scene loading, deferred to the end of the frame.
  using SceneBuilder = std::function<void(World&)>;
  void register_scene(const std::string& name, SceneBuilder builder);
  void set_scene_folder(const std::string& folder) { scene_folder_ = folder; }
  const std::string& scene_folder() const { return scene_folder_; }
  void load_scene(const std::string& name);
  // Loads now; throws DataError (and changes nothing) when the scene is bad.
  void load_scene_now(const std::string& name);
  bool scene_load_pending() const { return !pending_scene_.empty(); }
  const std::string& active_scene() const { return active_scene_; }
  bool scene_exists(const std::string& name) const;

  // Subsystems.
  template <class T>
  T* subsystem() const {
    for (auto& s : subsystems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  void add_subsystem(std::unique_ptr<Subsystem> s) { subsystems_.push_back(std::move(s)); }
  const std::vector<std::unique_ptr<Subsystem>>& subsystems() const { return subsystems_; }
  void set_ui_hook(UpdateHook hook) { ui_hook_ = std::move(hook); }

  // Pixels of the screen this world is shown on, as the run was set up; the
  // renderer's output size, where one draws, is the truer figure.
  Vec2 screen_size() const { return screen_size_; }
  void set_screen_size(Vec2 size) { screen_size_ = size; }

  // Frame phases, in the order the engine calls them.
  void flush_starts();
  void run_fixed_updates();
  void run_updates();
  void run_scheduled();  // delayed calls, then routines
  void run_late_updates();
  void process_destroy_queue();
  void process_pending_scene_load();

  // Engine side: called by GameObject and Component.
  void activation_changed(GameObject& go);
  void component_enabled_changed(Component& c);
  void register_object(GameObject* go);  // one made by new_object()
  void component_attached(Component& c);
  void start_routine(Component& owner, Routine r);
  void stop_routines(Component& owner);
  void add_invoke(Component& owner, const std::string& name, double due, std::function<void()> fn);
  void cancel_invoke(Component& owner, const std::string* name);
  bool has_invoke(const Component& owner, const std::string& name) const;
  // Runs awake/on_enable for a freshly built tree (loaders call it once refs are set).
  void commit_tree(GameObject& root);
  // Deletes a tree that never ran hooks (a load that failed half-way).
  void discard_tree(GameObject* root);
  size_t pending_destroy_count() const { return destroy_queue_.size(); }

 private:
  struct RoutineEntry {
    ObjectId owner;
    Component* comp;
    std::unique_ptr<Routine> routine;
  };
  struct InvokeEntry {
    ObjectId owner;
    Component* comp;
    std::string name;
    double due;
    uint64_t seq;
    std::function<void()> fn;
  };

  // Marks a routine as running for the scope of one resume.
  struct RunningRoutine {
    RunningRoutine(World& w, Routine* r);
    ~RunningRoutine();
    World& world;
    Routine* routine;
  };

  void propagate_activation(GameObject& go, std::vector<Component*>& to_awake);
  void awake_and_enable(std::vector<Component*>& comps);
  void set_component_active(Component& c, bool on);
  void really_destroy(GameObject* go);
  // Takes the objects marked destroying out of both lists.
  std::vector<std::unique_ptr<GameObject>> take_destroying();
  void really_destroy(Component* c);
  void unregister_component(Component& c);
  void run_phase(uint8_t phase);
  template <class T>
  static bool usable(const Component* c);

  ObjectList::Owned objects_;                    // in the world, in creation order
  ObjectList::Owned unbuilt_;                    // made by new_object(), not committed yet
  std::unordered_map<ObjectId, Object*> by_id_;  // look-up only, never iterated
  std::vector<Component*> ordered_;   // awake components by (order, id)
  std::vector<Component*> pending_start_;
  std::vector<ObjectId> destroy_queue_;  // ids: an entry may be gone by its turn
  std::vector<RoutineEntry> routines_;
  std::vector<Routine*> running_;  // routines being resumed now, innermost last
  std::vector<std::unique_ptr<Routine>> stopped_while_running_;  // freed when they suspend
  std::vector<InvokeEntry> invokes_;
  uint64_t invoke_seq_ = 0;
  std::map<std::string, SceneBuilder> builders_;
  std::string scene_folder_;
  std::string pending_scene_;
  std::string active_scene_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  UpdateHook ui_hook_;
  Vec2 screen_size_{1280, 720};
  bool ordered_dirty_ = false;
};

template <class T>
bool World::usable(const Component* c) {
  return c->enabled() && c->game_object().active_in_hierarchy() && c->game_object().constructed();
}

template <class T>
T* World::find_object_of_type() const {
  for (GameObject* go : objects()) {
    if (!go->constructed() || !go->active_in_hierarchy()) continue;
    for (auto& c : go->components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->enabled()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::find_objects_of_type() const {
  std::vector<T*> out;
  for (GameObject* go : objects()) {
    if (!go->constructed() || !go->active_in_hierarchy()) continue;
    for (auto& c : go->components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->enabled()) out.push_back(t);
  }
  return out;
}

// Short forms for game code.
inline World& world() { return World::current(); }
inline void destroy(GameObject* go) { World::current().destroy(go); }
inline void destroy(Component* c) { World::current().destroy(c); }

}  // namespace eng
