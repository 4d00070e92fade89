/*
 * Owns the game objects and drives their components through creation, frame phases, delayed calls,
 * routines, destruction and scene changes. A new object waits in unbuilt_ until register_object
 * moves it to objects_ and enters its ids in by_id_; activation then collects components that have
 * not woken, and awake_and_enable runs their hooks in execution order. Woken components sit sorted
 * in ordered_ for the phases and in pending_start_ until flush_starts calls start, without which
 * no phase callback reaches them. Destruction and scene loads are requested first and carried out
 * later by process_destroy_queue and process_pending_scene_load.
 */
#include "engine/scene/world.hpp"
#include "engine/io/content_stream.hpp"

#include "engine/io/content_files.hpp"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <stdexcept>

#include "engine/core/guard.hpp"
#include "engine/io/content_files.hpp"
#include "engine/scene/serialize.hpp"
#include "engine/time/time.hpp"

namespace eng {
namespace {

World* g_current = nullptr;

// Lower execution order goes first and equal orders fall back to the id: orders 0, -10, 0 with ids
// 9, 7, 4 run as 7, 4, 9.
bool order_less(const Component* a, const Component* b) {
  int oa = a->execution_order(), ob = b->execution_order();
  return oa != ob ? oa < ob : a->id() < b->id();
}

std::string where(const Component& c, const char* hook) {
  return std::string(c.type_name()) + "." + hook;
}

// Lists parents before their children. The destruction code relies on this, walking the list
// backwards to free children first.
void collect_subtree(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (Transform* ch : go.transform().children()) collect_subtree(ch->game_object(), out);
}

}  // namespace

// The first world made becomes the current one; later ones take over only through set_current.
World::World() {
  if (!g_current) g_current = this;
}

World::~World() {
  // Runs while this world can still be the current one, so on_destroy hooks can reach it through
  // current().
  destroy_immediate_all();
  if (g_current == this) g_current = nullptr;
}

World& World::current() {
  if (!g_current) throw MissingReference("no world is running");
  return *g_current;
}
World* World::current_or_null() { return g_current; }
void World::set_current(World* w) { g_current = w; }

// ---------------------------------------------------------------- objects

GameObject* World::new_object(const std::string& name) {
  unbuilt_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, name)));
  return unbuilt_.back().get();
}

GameObject* World::create(const std::string& name, Transform* parent) {
  GameObject* go = new_object(name);
  // The object is linked to its parent before it is registered, so the activation below already
  // sees the parent's state.
  if (parent) go->transform().set_parent(parent, false);
  register_object(go);
  go->constructed_ = true;
  activation_changed(*go);
  return go;
}

void World::register_object(GameObject* go) {
  // Trees are committed soon after they are made: look from the newest.
  auto at = std::find_if(unbuilt_.rbegin(), unbuilt_.rend(),
                         [go](const std::unique_ptr<GameObject>& p) { return p.get() == go; });
  if (at == unbuilt_.rend()) throw std::logic_error("register_object: not made by new_object()");
  objects_.push_back(std::move(*at));
  // The base of a reverse iterator lies one past its element, so the next one's base is the
  // element itself. With three entries and a match on the last, at.base() is index 3 and
  // std::next(at).base() is index 2.
  unbuilt_.erase(std::next(at).base());
  by_id_[go->id()] = go;
  by_id_[go->transform().id()] = &go->transform();
  for (auto& c : go->components()) by_id_[c->id()] = c.get();
}

// On an inactive object the component is only registered; propagate_activation picks it up when
// the object becomes active, because awoken_ is still false.
void World::component_attached(Component& c) {
  by_id_[c.id()] = &c;
  GameObject& go = c.game_object();
  if (go.active_in_hierarchy()) {
    std::vector<Component*> list{&c};
    awake_and_enable(list);
  }
}

Object* World::lookup(ObjectId id) const {
  auto it = by_id_.find(id);
  return it == by_id_.end() ? nullptr : it->second;
}

// Each object is registered and marked constructed before activation starts, so a creation hook
// can already look up any object of its tree.
void World::commit_tree(GameObject& root) {
  std::vector<GameObject*> all;
  collect_subtree(root, all);
  // Creation ids grow while a tree is built, so appending keeps creation order.
  for (GameObject* go : all) {
    register_object(go);
    go->constructed_ = true;
  }
  activation_changed(root);
}

// Gives up a tree that was never committed, without running any component hook from here. Null is
// accepted, and objects no longer in unbuilt_ are left alone.
void World::discard_tree(GameObject* root) {
  if (!root) return;
  std::vector<GameObject*> all;
  collect_subtree(*root, all);
  // Unlinks the root first; otherwise the surviving parent would keep a pointer to a freed child.
  if (root->transform().parent()) root->transform().set_parent(nullptr, false);
  // Children first, as they were made.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    auto at =
        std::find_if(unbuilt_.begin(), unbuilt_.end(),
                     [go = *it](const std::unique_ptr<GameObject>& p) { return p.get() == go; });
    if (at != unbuilt_.end()) unbuilt_.erase(at);
  }
}

GameObject* World::instantiate(const PrefabRef& prefab, Transform* parent) {
  if (!prefab) throw MissingReference("instantiate: the template is not set");
  GameObject* root = build_from_prefab(*this, prefab, parent);
  commit_tree(*root);
  return root;
}

GameObject* World::instantiate(const PrefabRef& prefab, Vec3 position, Quat rotation,
                               Transform* parent) {
  if (!prefab) throw MissingReference("instantiate: the template is not set");
  GameObject* root = build_from_prefab(*this, prefab, parent);
  // The pose is set before the commit, so awake and on_enable already see the final position and
  // rotation. Both are world values, converted under the given parent.
  root->transform().set_position(position);
  root->transform().set_rotation(rotation);
  commit_tree(*root);
  return root;
}

GameObject* World::instantiate(GameObject& original, Transform* parent) {
  GameObject* root = clone_object(*this, original, parent);
  commit_tree(*root);
  return root;
}

GameObject* World::instantiate(GameObject& original, Vec3 position, Quat rotation,
                               Transform* parent) {
  GameObject* root = clone_object(*this, original, parent);
  root->transform().set_position(position);
  root->transform().set_rotation(rotation);
  commit_tree(*root);
  return root;
}

// Marks the root of the tree rather than go itself, because load_scene_now decides per root what
// to unload.
void World::dont_destroy_on_load(GameObject* go) {
  if (!go) return;
  Transform& root = *go->transform().root();
  root.game_object().persistent_ = true;
}

GameObject* World::find(const std::string& name) const {
  for (GameObject* go : objects())
    if (go->constructed() && go->name() == name && go->active_in_hierarchy()) return go;
  return nullptr;
}

// Unlike find, this also returns inactive objects. When several roots share the first name, each
// is tried until one contains the rest of the path.
GameObject* World::find_by_path(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (GameObject* go : objects()) {
    if (!go->constructed() || go->transform().parent() || go->name() != head) continue;
    if (slash == std::string::npos) return go;
    if (Transform* t = go->transform().find(path.substr(slash + 1))) return &t->game_object();
  }
  return nullptr;
}

// ---------------------------------------------------------------- activation

void World::activation_changed(GameObject& go) {
  if (!go.constructed()) return;
  std::vector<Component*> to_awake;
  propagate_activation(go, to_awake);
  awake_and_enable(to_awake);
}

// Brings a subtree in line with its new active state. Components that already woke are switched on
// the spot in tree order, while those that never woke are only collected, so that the caller can
// sort them across the whole tree before any awake runs.
void World::propagate_activation(GameObject& go, std::vector<Component*>& to_awake) {
  if (go.destroying_) return;
  bool now = go.active_in_hierarchy();
  // was_active_ holds the state last acted on, so a repeated call with no real change runs no
  // hooks here. Children are still visited, since each compares against its own was_active_.
  if (now != go.was_active_) {
    go.was_active_ = now;
    // By index and over a copy of the children: on_enable and on_disable may
    // add components or children while we walk.
    for (size_t i = 0; i < go.components_.size(); ++i) {
      Component* c = go.components_[i].get();
      if (c->destroying_) continue;
      if (now) {
        if (!c->awoken_) to_awake.push_back(c);
        else set_component_active(*c, c->enabled_);
      } else {
        set_component_active(*c, false);
        stop_routines(*c);  // routines stop with their object
      }
    }
  }
  std::vector<Transform*> children = go.transform().children();
  for (Transform* ch : children) propagate_activation(ch->game_object(), to_awake);
}

void World::awake_and_enable(std::vector<Component*>& comps) {
  std::stable_sort(comps.begin(), comps.end(), order_less);
  // Creation hooks first (managers ahead by their order), then enabling.
  for (Component* c : comps) {
    if (c->awoken_ || c->destroying_) continue;
    // An earlier creation hook may have hidden the object: the rest wake at
    // its next activation.
    if (!c->game_object().active_in_hierarchy()) continue;
    // Set before the hook runs: if awake changes the activation of its own object, the nested walk
    // must not wake this component a second time.
    c->awoken_ = true;
    auto insert = [c](std::vector<Component*>& v) {
      v.insert(std::upper_bound(v.begin(), v.end(), c, order_less), c);
    };
    // The sorted insert keeps ordered_ ready for run_phase, which does no sorting of its own.
    insert(ordered_);
    pending_start_.push_back(c);
    guarded(where(*c, "awake"), [c] { c->awake(); });
    // Checked again because awake may have hidden the object; on_enable then waits for the next
    // activation.
    if (c->game_object().active_in_hierarchy()) set_component_active(*c, c->enabled_);
  }
}

// The single gate for on_enable and on_disable. enabled_called_ remembers which of the two ran
// last, so the hooks alternate and a component that was never enabled gets no on_disable.
void World::set_component_active(Component& c, bool on) {
  bool want = on && c.enabled_ && c.game_object().active_in_hierarchy() && !c.destroying_;
  if (want == c.enabled_called_) return;
  // Recorded before the hook, so that a hook which toggles the component again compares against
  // the new state and does not repeat itself.
  c.enabled_called_ = want;
  if (want) guarded(where(c, "on_enable"), [&c] { c.on_enable(); });
  else guarded(where(c, "on_disable"), [&c] { c.on_disable(); });
}

// Before awake there is nothing to do, as awake_and_enable reads enabled_ itself. Afterwards a
// component that has not started is put back in the start list unless it is already there.
void World::component_enabled_changed(Component& c) {
  if (!c.awoken_) return;
  set_component_active(c, c.enabled_);
  if (c.enabled_ && !c.started_ &&
      std::find(pending_start_.begin(), pending_start_.end(), &c) == pending_start_.end())
    pending_start_.push_back(&c);
}

// ---------------------------------------------------------------- phases

void World::flush_starts() {
  if (pending_start_.empty()) return;
  std::vector<Component*> batch;
  // The list is swapped out, so components that wake during a start hook land in the fresh list
  // and get their start at the next flush.
  batch.swap(pending_start_);
  std::stable_sort(batch.begin(), batch.end(), order_less);
  for (Component* c : batch) {
    if (!c || c->started_ || c->destroying_) continue;
    if (!c->is_active_and_enabled()) {
      pending_start_.push_back(c);  // waits until it is enabled and active
      continue;
    }
    c->started_ = true;
    guarded(where(*c, "start"), [c] { c->start(); });
  }
}

void World::run_phase(uint8_t phase) {
  // A snapshot: components made during the phase get their first call next frame.
  std::vector<Component*> snapshot;
  snapshot.reserve(ordered_.size());
  // Filtering by the phases_ bits here spares the components that do not take part in this phase.
  for (Component* c : ordered_)
    if (c && (c->phases_ & phase)) snapshot.push_back(c);
  bool ui_done = phase != Component::kUpdate || !ui_hook_;
  for (Component* c : snapshot) {
    // The hook runs once per update phase, just before the first component ordered above -950: a
    // component at -1000 updates ahead of it, one at 0 after it. If no component qualifies, the
    // call after the loop runs it.
    if (!ui_done && c->execution_order() > -950) {
      ui_done = true;
      guarded("ui.dispatch", ui_hook_);
    }
    // Tested at call time, not when the snapshot is taken, because an earlier callback in this
    // phase may have disabled or destroyed this component.
    if (!c->started_ || c->destroying_ || !c->enabled_called_) continue;
    switch (phase) {
      case Component::kUpdate: guarded(where(*c, "update"), [c] { c->update(); }); break;
      case Component::kFixedUpdate:
        guarded(where(*c, "fixed_update"), [c] { c->fixed_update(); });
        break;
      case Component::kLateUpdate:
        guarded(where(*c, "late_update"), [c] { c->late_update(); });
        break;
      default: break;
    }
  }
  if (!ui_done) guarded("ui.dispatch", ui_hook_);
}

void World::run_fixed_updates() { run_phase(Component::kFixedUpdate); }
void World::run_updates() { run_phase(Component::kUpdate); }
void World::run_late_updates() { run_phase(Component::kLateUpdate); }

void World::run_scheduled() {
  // Delayed calls that are due, earliest first, then in request order. They
  // are taken one at a time, so a call can still cancel another one due in
  // the same frame; calls requested now wait for a later frame.
  const uint64_t requested_before = invoke_seq_;
  for (;;) {
    auto next = invokes_.end();
    for (auto it = invokes_.begin(); it != invokes_.end(); ++it) {
      if (it->seq >= requested_before || !Time::reached(it->due)) continue;
      if (next == invokes_.end() || it->due < next->due ||
          (it->due == next->due && it->seq < next->seq))
        next = it;
    }
    if (next == invokes_.end()) break;
    // The entry is moved out and erased before it is called, since the call may add or cancel
    // entries and so invalidate the iterator.
    InvokeEntry e = std::move(*next);
    invokes_.erase(next);
    if (!lookup(e.owner)) continue;
    guarded(std::string(e.comp->type_name()) + ".invoke " + e.name, e.fn);
  }
  // Routines in start order; ones started now wait for a later frame.
  size_t n = routines_.size();
  // Walks by index up to the old count, because a resumed routine may start others and make the
  // vector reallocate.
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    RoutineEntry& e = routines_[i];
    if (!e.routine || !lookup(e.owner)) continue;
    // These pointers are copied out since the entry may move while the routine runs; the Routine
    // itself is on the heap and stays where it is.
    Routine* r = e.routine.get();
    Component* comp = e.comp;
    RunningRoutine running(*this, r);
    guarded(std::string(comp->type_name()) + ".routine", [r] { r->resume_if_due(); });
  }
  // Clears three kinds of entry: those emptied by stop_routines, those that finished, and those
  // whose owner is gone.
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [this](RoutineEntry& e) {
                                   return !e.routine || e.routine->done() || !lookup(e.owner);
                                 }),
                  routines_.end());
}

// ---------------------------------------------------------------- routines

void World::start_routine(Component& owner, Routine r) {
  if (!owner.game_object().active_in_hierarchy()) {
    Log::warning(std::string("routine not started: ") + owner.name() + " is inactive");
    return;  // dropping it frees it; its body never ran
  }
  auto held = std::make_unique<Routine>(std::move(r));
  Routine* raw = held.get();
  // Listed before it runs, so a stop inside its first part finds it.
  routines_.push_back({owner.id(), &owner, std::move(held)});
  RunningRoutine running(*this, raw);
  raw->start();  // what its first part throws goes to the caller
}

void World::stop_routines(Component& owner) {
  // Dropping the frame destroys it; the entry is erased after the routine phase.
  // A routine that is running now (it stopped itself, or hid its own object)
  // cannot be freed under its own feet: it is kept until it reaches its next wait.
  for (auto& e : routines_) {
    if (e.owner != owner.id() || !e.routine) continue;
    if (std::find(running_.begin(), running_.end(), e.routine.get()) != running_.end())
      stopped_while_running_.push_back(std::move(e.routine));
    else
      e.routine.reset();
  }
}

// Marks a routine as running for the length of a scope. Scopes nest when a routine starts another,
// so running_ works as a stack and the destructor can simply pop the last entry.
World::RunningRoutine::RunningRoutine(World& w, Routine* r) : world(w), routine(r) {
  w.running_.push_back(r);
}

World::RunningRoutine::~RunningRoutine() {
  world.running_.pop_back();
  // If the routine was stopped while it ran, stop_routines parked it here; control has left its
  // body by now, so it can be freed.
  auto& stopped = world.stopped_while_running_;
  stopped.erase(std::remove_if(stopped.begin(), stopped.end(),
                               [this](const std::unique_ptr<Routine>& p) { return p.get() == routine; }),
                stopped.end());
}

void World::add_invoke(Component& owner, const std::string& name, double due,
                       std::function<void()> fn) {
  // The increasing sequence number settles ties between calls with the same due time and tells
  // run_scheduled which calls are new.
  invokes_.push_back({owner.id(), &owner, name, due, invoke_seq_++, std::move(fn)});
}

// A null name cancels every delayed call of the owner, which is how unregister_component uses it.
void World::cancel_invoke(Component& owner, const std::string* name) {
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                [&](const InvokeEntry& e) {
                                  return e.owner == owner.id() && (!name || e.name == *name);
                                }),
                 invokes_.end());
}

bool World::has_invoke(const Component& owner, const std::string& name) const {
  for (auto& e : invokes_)
    if (e.owner == owner.id() && e.name == name) return true;
  return false;
}

// ---------------------------------------------------------------- destruction

void World::destroy(GameObject* go) {
  if (!go || go->destroying_) return;
  destroy_queue_.push_back(go->id());
}

void World::destroy(Component* c) {
  if (!c || c->destroying_) return;
  // It still reads as present until the queue runs, but gets no more frame
  // callbacks (a duplicate manager destroyed in its creation hook never starts).
  c->destroying_ = true;
  destroy_queue_.push_back(c->id());
}

void World::process_destroy_queue() {
  // Destruction may queue more (on_destroy destroying others): loop until empty.
  while (!destroy_queue_.empty()) {
    // Ids, not pointers: an object queued twice may be gone by its second turn.
    std::vector<ObjectId> batch;
    // New requests made by hooks go into the emptied queue and are handled in the next round of
    // the outer loop.
    batch.swap(destroy_queue_);
    for (ObjectId id : batch) {
      Object* o = lookup(id);
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) really_destroy(go);
      else if (auto* c = dynamic_cast<Component*>(o)) really_destroy(c);
    }
  }
  // unregister_component only blanks its slots in these lists; they are compacted here once the
  // queue is empty.
  ordered_.erase(std::remove(ordered_.begin(), ordered_.end(), nullptr), ordered_.end());
  pending_start_.erase(std::remove(pending_start_.begin(), pending_start_.end(), nullptr),
                       pending_start_.end());
}

// Removes what the world holds about a component apart from the object itself. It must run before
// the component is freed, as these lists keep raw pointers to it.
void World::unregister_component(Component& c) {
  for (auto& p : ordered_)
    if (p == &c) p = nullptr;
  for (auto& p : pending_start_)
    if (p == &c) p = nullptr;
  stop_routines(c);
  cancel_invoke(c, nullptr);
  by_id_.erase(c.id());
}

// The order matters: on_disable if it was enabled, on_destroy if it ever woke, then unregistering,
// and only then the delete.
void World::really_destroy(Component* c) {
  c->destroying_ = true;
  set_component_active(*c, false);
  if (c->awoken_) guarded(where(*c, "on_destroy"), [c] { c->on_destroy(); });
  unregister_component(*c);
  auto& list = c->game_object().components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      list.erase(it);  // deletes it; its lifeline is cut
      break;
    }
}

// Works in passes over the whole tree: flag everything, disable everything, call on_destroy,
// unregister, then free. Each on_destroy therefore runs while the other objects of the tree still
// exist.
void World::really_destroy(GameObject* root) {
  std::vector<GameObject*> all;
  collect_subtree(*root, all);
  for (GameObject* go : all) go->destroying_ = true;
  for (GameObject* go : all)
    for (auto& c : go->components_) set_component_active(*c, false);
  for (GameObject* go : all)
    for (auto& c : go->components_) {
      c->destroying_ = true;
      if (c->awoken_) guarded(where(*c, "on_destroy"), [&c] { c->on_destroy(); });
    }
  for (GameObject* go : all) {
    for (auto& c : go->components_) unregister_component(*c);
    by_id_.erase(go->id());
    by_id_.erase(go->transform().id());
  }
  // Takes the root out of a surviving parent's child list before its memory goes.
  root->transform().set_parent(nullptr, false);
  // Ownership leaves the world's lists before anything is freed, so those lists hold no
  // half-destroyed objects; slot then finds each owner without a search per object.
  std::vector<std::unique_ptr<GameObject>> doomed = take_destroying();
  std::unordered_map<GameObject*, size_t> slot;
  for (size_t i = 0; i < doomed.size(); ++i) slot[doomed[i].get()] = i;
  // Children first, so no transform outlives its parent's bookkeeping.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    GameObject* go = *it;
    if (Transform* p = go->transform().parent()) {
      auto& sib = const_cast<std::vector<Transform*>&>(p->children());
      sib.erase(std::remove(sib.begin(), sib.end(), &go->transform()), sib.end());
    }
    if (auto s = slot.find(go); s != slot.end()) doomed[s->second].reset();
  }
}

// The stable partition keeps the survivors in creation order. Both lists are searched, because a
// flagged object may still be uncommitted.
std::vector<std::unique_ptr<GameObject>> World::take_destroying() {
  std::vector<std::unique_ptr<GameObject>> out;
  for (ObjectList::Owned* list : {&objects_, &unbuilt_}) {
    auto keep =
        std::stable_partition(list->begin(), list->end(),
                              [](const std::unique_ptr<GameObject>& p) { return !p->destroying_; });
    std::move(keep, list->end(), std::back_inserter(out));
    list->erase(keep, list->end());
  }
  return out;
}

// Persistent objects go too, unlike in a scene change. Queued requests, delayed calls and routines
// are dropped without being run.
void World::destroy_immediate_all() {
  std::vector<GameObject*> roots;
  for (GameObject* go : objects())
    if (!go->transform().parent()) roots.push_back(go);
  for (GameObject* r : roots) really_destroy(r);
  // Trees a loader never committed nor discarded: children were made after their parents.
  while (!unbuilt_.empty()) unbuilt_.pop_back();
  destroy_queue_.clear();
  ordered_.clear();
  pending_start_.clear();
  routines_.clear();
  invokes_.clear();
}

// ---------------------------------------------------------------- scenes

void World::register_scene(const std::string& name, SceneBuilder builder) {
  builders_[name] = std::move(builder);
}

bool World::scene_exists(const std::string& name) const {
  if (builders_.count(name)) return true;
  return !scene_folder_.empty() &&
         files::content_exists((std::filesystem::path(scene_folder_) / (name + ".json")).string());
}

// Only records the name, so the last request before process_pending_scene_load wins.
void World::load_scene(const std::string& name) { pending_scene_ = name; }

void World::process_pending_scene_load() {
  if (pending_scene_.empty()) return;
  std::string name;
  // Emptied before loading, so a load_scene call made by a hook during the load survives as the
  // next request.
  name.swap(pending_scene_);
  try {
    load_scene_now(name);
  } catch (const std::exception& e) {
    Log::error(std::string("scene \"") + name + "\" not loaded: " + e.what());
  }
}

void World::load_scene_now(const std::string& name) {
  std::vector<GameObject*> built;
  // A registered builder takes precedence over a scene file of the same name.
  auto builder = builders_.find(name);
  if (builder == builders_.end()) {
    if (std::string why = files::content_path_problem(name); !why.empty())
      throw DataError({}, {}, {}, "bad scene name \"" + name + "\": " + why);
    std::filesystem::path file = std::filesystem::path(scene_folder_) / (name + ".json");
    if (scene_folder_.empty() || !files::content_exists(file.string()))
      throw DataError({}, {}, {}, "no scene named \"" + name + "\" (looked for " + file.string() + ")");
    built = build_scene_file(*this, file.string());  // throws before anything changes
  }
  // Unload everything that is not persistent.
  std::vector<GameObject*> roots;
  for (GameObject* go : objects())
    if (!go->transform().parent() && !go->persistent()) roots.push_back(go);
  for (GameObject* r : roots) {
    if (lookup(r->id())) really_destroy(r);
  }
  // Drops requests whose targets went with the old scene; those for persistent objects stay
  // queued.
  destroy_queue_.erase(std::remove_if(destroy_queue_.begin(), destroy_queue_.end(),
                                      [this](ObjectId id) { return !lookup(id); }),
                       destroy_queue_.end());
  ordered_.erase(std::remove(ordered_.begin(), ordered_.end(), nullptr), ordered_.end());
  pending_start_.erase(std::remove(pending_start_.begin(), pending_start_.end(), nullptr),
                       pending_start_.end());
  for (auto& s : subsystems_) guarded(std::string(s->name()) + ".on_scene_unloaded", [&] {
    s->on_scene_unloaded();
  });
  // Set before any object of the new scene wakes, so its creation hooks see the new scene name.
  active_scene_ = name;
  if (builder != builders_.end()) {
    builder->second(*this);
    return;
  }
  // Register the whole scene first, then run creation hooks across it in order,
  // so managers are awake before anything reads their Instance.
  std::vector<GameObject*> all;
  for (GameObject* r : built) collect_subtree(*r, all);
  for (GameObject* go : all) {
    register_object(go);
    go->constructed_ = true;
  }
  // One list for all roots, so execution order holds across the whole scene and not just within
  // each tree.
  std::vector<Component*> to_awake;
  for (GameObject* r : built) propagate_activation(*r, to_awake);
  awake_and_enable(to_awake);
}

}  // namespace eng
