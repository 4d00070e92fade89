#pragma once
// Components carry all behaviour. The engine calls their lifecycle hooks:
//   awake()         once, synchronously, when the object is first active
//                   (scene load, instantiate, or the first set_active(true));
//   on_enable()     each time it becomes enabled and active;
//   start()         once, deferred to just before its first step or update;
//   fixed_update()  every 0.02 s physics step;
//   update()        every frame, also while the time scale is 0;
//   late_update()   after every other frame step;
//   on_disable()    when it stops being enabled and active;
//   on_destroy()    when destroyed or unloaded, if awake() ran.
// Destroy is deferred to the end of the current phase. Every hook runs under
// the callback guard: what it throws is logged and the frame goes on.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/fields.hpp"
#include "engine/time/routine.hpp"

namespace eng {

class GameObject;
class Transform;
class World;
class Collider2D;

// How a component reports loaded fields that do not fit together (a
// required reference left empty, a name its data does not have): the loader
// turns the complaint into the load error naming the file, the object path
// and the field.
class FieldCheck {
 public:
  virtual ~FieldCheck() = default;
  [[noreturn]] virtual void fail(const std::string& field, const std::string& message) = 0;
};

// Declares a component's type name (the name scene files use) inside its class.
#define ENG_COMPONENT(T)                                   \
 public:                                                   \
  static constexpr const char* kTypeName = #T;             \
  const char* type_name() const override { return kTypeName; }

class Component : public Object {
 public:
  // Which hooks a class overrides; the world only calls those.
  enum Phase : uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };

  ~Component() override;

  GameObject& game_object() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  // Enabled, and its object active in the hierarchy.
  bool is_active_and_enabled() const;
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  // Queued for destruction (it still reads as present until the queue runs,
  // but gets no more frame callbacks).
  bool destroying() const { return destroying_; }

  virtual const char* type_name() const = 0;
  // Update order: lower first; creation order breaks ties.
  virtual int execution_order() const { return 0; }
  virtual void visit_fields(FieldVisitor&) {}
  // Runs once a scene, a template or a copy has been read in full (every
  // object built, every field read), before any hook; complain through check.
  virtual void check_fields(FieldCheck&) const {}

  virtual void awake() {}
  virtual void on_enable() {}
  virtual void start() {}
  virtual void fixed_update() {}
  virtual void update() {}
  virtual void late_update() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}
  // Trigger contacts reach disabled components too (as in the editor's engine).
  virtual void on_trigger_enter(Collider2D&) {}
  virtual void on_trigger_stay(Collider2D&) {}
  virtual void on_trigger_exit(Collider2D&) {}

  // Timed routines owned by this component; they stop with it.
  void start_coroutine(Routine routine);
  void stop_all_coroutines();
  // Delayed calls by name, in scaled time.
  void invoke(const std::string& name, float delay, std::function<void()> fn);
  void cancel_invoke(const std::string& name);
  void cancel_invoke();
  bool is_invoking(const std::string& name) const;

  uint8_t phases() const { return phases_; }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  template <class T>
  friend T* add_component_to(GameObject&);
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroying_ = false;
  bool enabled_called_ = false;  // on_enable ran and on_disable has not
  uint8_t phases_ = 0;
};

using Behaviour = Component;

template <class T>
constexpr uint8_t phases_of() {
  uint8_t p = 0;
  if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) p |= Component::kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::fixed_update), void (Component::*)()>)
    p |= Component::kFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::late_update), void (Component::*)()>)
    p |= Component::kLateUpdate;
  return p;
}

}  // namespace eng
