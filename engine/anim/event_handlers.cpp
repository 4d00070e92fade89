#include "engine/anim/event_handlers.hpp"

#include <algorithm>

#include "engine/core/guard.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/component.hpp"

namespace eng {

int EventHandlers::add(const std::string& event, AnimationEventHandler fn) {
  handlers_.push_back({next_id_, event, false, nullptr, std::move(fn)});
  return next_id_++;
}

int EventHandlers::add(const std::string& event, Component& owner, AnimationEventHandler fn) {
  handlers_.push_back({next_id_, event, true, Ref<Component>(&owner), std::move(fn)});
  return next_id_++;
}

void EventHandlers::remove(int id) {
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const Handler& h) { return h.id == id; }),
                  handlers_.end());
}

bool EventHandlers::has(const std::string& event) const {
  for (const Handler& h : handlers_)
    if (h.event == event && (!h.bound || h.owner)) return true;
  return false;
}

void EventHandlers::dispatch(const EventKey& e, const std::string& who) {
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                 [](const Handler& h) { return h.bound && !h.owner; }),
                  handlers_.end());
  // A copy: handlers may add or remove handlers while they run.
  std::vector<AnimationEventHandler> calls;
  for (const Handler& h : handlers_)
    if (h.event == e.name) calls.push_back(h.fn);
  if (calls.empty()) {
    if (std::find(warned_.begin(), warned_.end(), e.name) == warned_.end()) {
      warned_.push_back(e.name);
      Log::warning(who + ": event \"" + e.name + "\" has no handler");
    }
    return;
  }
  for (auto& fn : calls) guarded("animation event " + e.name, [&] { fn(e); });
}

}  // namespace eng
