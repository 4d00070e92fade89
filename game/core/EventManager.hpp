#pragma once
// The named event bus. One name holds one record whose kind (no, one or two
// arguments) is fixed by its first subscription; raising calls the listeners
// in subscription order, over a snapshot, so listeners may subscribe or
// unsubscribe while an event is being raised.
//
// The bus lives for the whole process while its listeners live in scenes.
// A listener bound to a component (or any engine object) carries that
// object's lifeline, like the skeletons' event handlers: once the object is
// destroyed, a raise skips it and drops it, even if it never unsubscribed
// (a scene change destroys every listener of the old scene).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/delegate.hpp"
#include "engine/core/log.hpp"
#include "game/core/SigleManger.hpp"

class IEvent {
 public:
  virtual ~IEvent() = default;
};

template <class... Args>
class EventAction : public IEvent {
 public:
  using Action = eng::Delegate<Args...>;
  explicit EventAction(Action _action) { action.push_back(std::move(_action)); }
  std::vector<Action> action;  // the multicast callback, in subscription order
};

class EventManager : public SigleManger<EventManager> {
 public:
  std::map<std::string, std::unique_ptr<IEvent>> EventDic;

  template <class... Args>
  void AddEvent(const std::string& name, eng::Delegate<Args...> action) {
    auto it = EventDic.find(name);
    if (it == EventDic.end()) {
      EventDic.emplace(name, std::make_unique<EventAction<Args...>>(std::move(action)));
      return;
    }
    if (auto* rec = record<Args...>(name, it->second.get())) {
      drop_dead(rec->action);
      rec->action.push_back(std::move(action));
    }
  }

  template <class... Args>
  void RemoveEvent(const std::string& name, const eng::Delegate<Args...>& action) {
    auto it = EventDic.find(name);
    if (it == EventDic.end()) return;
    auto* rec = record<Args...>(name, it->second.get());
    if (!rec) return;
    auto& list = rec->action;
    for (auto r = list.rbegin(); r != list.rend(); ++r)
      if (*r == action) {
        list.erase(std::next(r).base());  // the last occurrence only
        return;
      }
  }

  void InvokEvent(const std::string& name) { raise<>(name); }
  template <class T>
  void InvokEvent(const std::string& name, T value) {
    raise<T>(name, value);
  }
  template <class T0, class T1>
  void InvokEvent(const std::string& name, T0 value, T1 value2) {
    raise<T0, T1>(name, value, value2);
  }

  void ClearEvent() { EventDic.clear(); }

 private:
  template <class... Args>
  EventAction<Args...>* record(const std::string& name, IEvent* e) {
    auto* rec = dynamic_cast<EventAction<Args...>*>(e);
    // A name is used with one kind only; another kind is a programming error.
    if (!rec) eng::Log::error("event \"" + name + "\" used with another kind of listener");
    return rec;
  }

  template <class... Args, class... V>
  void raise(const std::string& name, V&&... values) {
    auto it = EventDic.find(name);
    if (it == EventDic.end()) return;
    auto* rec = record<Args...>(name, it->second.get());
    if (!rec) return;
    drop_dead(rec->action);
    if (rec->action.empty()) return;
    auto snapshot = rec->action;
    // An earlier listener may have destroyed a later one's owner.
    for (auto& cb : snapshot)
      if (!cb.owner_gone()) cb(values...);
  }

  template <class... Args>
  static void drop_dead(std::vector<eng::Delegate<Args...>>& list) {
    std::erase_if(list, [](const eng::Delegate<Args...>& d) { return d.owner_gone(); });
  }
};
