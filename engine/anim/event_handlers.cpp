/*
 * Matches a fired key by name against the registered handlers and, when none matches, falls back
 * to component methods found through MethodTable. dispatch first purges handlers whose owner is
 * gone, then copies the matching callbacks and runs each through guarded. Ids come from a counter
 * that rises on every add, so a removed id is not handed out again.
 */
#include "engine/anim/event_handlers.hpp"

#include <algorithm>

#include "engine/core/guard.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"

namespace eng {
namespace {

// A Bool method reads the key's int: 0 is false, 3 is true. None yields a default CallArg.
CallArg event_arg(const EventKey& e, ArgType want) {
  switch (want) {
    case ArgType::String:
      return CallArg::of(e.string_value);
    case ArgType::Float:
      return CallArg::of(e.float_value);
    case ArgType::Int:
      return CallArg::of(e.int_value);
    case ArgType::Bool:
      return CallArg::of(e.int_value != 0);
    case ArgType::None:
      break;
  }
  return {};
}

// The components of go with a method of that name; false when none has one.
bool call_methods(GameObject& go, const EventKey& e) {
  struct Target {
    Ref<Component> component;
    const MethodInfo* method;
  };
  std::vector<Target> targets;  // collected first: a method may add or remove components
  for (const auto& c : go.components())
    if (const MethodInfo* m = MethodTable::instance().find(*c, e.name))
      targets.push_back({c.get(), m});
  for (Target& t : targets)
    guarded("animation event " + e.name, [&] {
      // A method called earlier in this loop may have destroyed the component; its Ref is then
      // null and the call is skipped.
      if (Component* c = t.component.get()) t.method->call(*c, event_arg(e, t.method->arg));
    });
  // True means a method was found, even if its component was gone by its turn, so dispatch does
  // not warn.
  return !targets.empty();
}

}  // namespace

int EventHandlers::add(const std::string& event, AnimationEventHandler fn) {
  handlers_.push_back({next_id_, event, false, nullptr, std::move(fn)});
  return next_id_++;
}

int EventHandlers::add(const std::string& event, Component& owner, AnimationEventHandler fn) {
  // The bound flag tells a handler whose owner died from one that never had an owner; both have a
  // null Ref.
  handlers_.push_back({next_id_, event, true, Ref<Component>(&owner), std::move(fn)});
  return next_id_++;
}

void EventHandlers::remove(int id) {
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const Handler& h) { return h.id == id; }),
                  handlers_.end());
}

bool EventHandlers::has(const std::string& event) const {
  // Dead-owner handlers stay in the list until the next dispatch, so they must be skipped here.
  for (const Handler& h : handlers_)
    if (h.event == event && (!h.bound || h.owner)) return true;
  return false;
}

void EventHandlers::dispatch(const EventKey& e, const std::string& who, GameObject* methods_on) {
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                 [](const Handler& h) { return h.bound && !h.owner; }),
                  handlers_.end());
  // A copy: handlers may add or remove handlers while they run.
  std::vector<AnimationEventHandler> calls;
  // A handler added during the calls first runs at the next dispatch.
  for (const Handler& h : handlers_)
    if (h.event == e.name) calls.push_back(h.fn);
  if (calls.empty()) {
    if (methods_on && call_methods(*methods_on, e)) return;
    if (std::find(warned_.begin(), warned_.end(), e.name) == warned_.end()) {
      warned_.push_back(e.name);
      Log::warning(who + ": event \"" + e.name + "\" has no handler");
    }
    return;
  }
  for (auto& fn : calls) guarded("animation event " + e.name, [&] { fn(e); });
}

}  // namespace eng
