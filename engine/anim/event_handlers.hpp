#pragma once
// Handlers bound to event names, for skeletons and frame animators. A handler
// bound to an owner component is dropped once the owner is destroyed, so a
// dead listener is never called. A frame animator also offers an event
// nobody bound to the components of its object that list a method of that
// name (ENG_METHOD), the way clips call Complite_open on their panel. An event
// nobody handles logs one warning per event name (not an error: a missing
// handler is a content slip, not a crash).
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/skeleton_data.hpp"
#include "engine/core/object.hpp"

namespace eng {

class Component;
class GameObject;

using AnimationEventHandler = std::function<void(const EventKey&)>;

class EventHandlers {
 public:
  int add(const std::string& event, AnimationEventHandler fn);
  int add(const std::string& event, Component& owner, AnimationEventHandler fn);
  void remove(int id);
  bool has(const std::string& event) const;
  // Calls each handler of e.name in the order they were added, each under
  // the callback guard. Without one, and with an object given, calls every
  // component of it (in component order) that has a method named e.name,
  // passing the key's string, float or int as the method takes. `who` names
  // the sender in log lines.
  void dispatch(const EventKey& e, const std::string& who, GameObject* methods_on = nullptr);

 private:
  struct Handler {
    int id;
    std::string event;
    bool bound;  // has an owner whose death drops it
    Ref<Component> owner;
    AnimationEventHandler fn;
  };
  std::vector<Handler> handlers_;
  int next_id_ = 1;
  std::vector<std::string> warned_;  // event names already reported as unhandled
};

}  // namespace eng
