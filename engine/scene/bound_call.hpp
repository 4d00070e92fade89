#pragma once
// Calls bound in scene data: a widget's onClick, a toggle's on/off, a slider's
// onValueChanged. Each call names a target object of the same file, a method
// registered with ENG_METHOD on one of its components, and an optional fixed
// argument:
//
//   "onClick": [{"target": "@input", "method": "attack_bttn_action"}]
//   "on":      [{"target": "@phone", "method": "enbale_Skill", "arg": "护盾"}]
//
// Without a fixed argument a call receives the event's own value (a slider's
// value, a toggle's state) when the event carries one. Target and method are
// resolved when the file is loaded; an unknown method is a load error.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/delegate.hpp"
#include "engine/core/guard.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/methods.hpp"

namespace eng {

class GameObject;
class Component;

struct BoundCall {
  Ref<GameObject> target;
  std::string method;
  CallArg arg;  // fixed argument from data; None: the event's own value
  // Found by BoundCallList::resolve.
  Ref<Component> component;
  const MethodInfo* info = nullptr;
};

class BoundCallList {
 public:
  // label names the list in logs ("Button.onClick"); event_arg is the type of
  // the value the event passes to calls without a fixed argument.
  explicit BoundCallList(const char* label, ArgType event_arg = ArgType::None)
      : label_(label), event_arg_(event_arg) {}

  const char* label() const { return label_; }
  ArgType event_arg() const { return event_arg_; }
  std::vector<BoundCall>& calls() { return calls_; }
  const std::vector<BoundCall>& calls() const { return calls_; }
  bool empty() const { return calls_.empty(); }

  // Finds the call's component and method and checks the argument (a number
  // becomes an integer for an int method). Empty on success, else the reason.
  std::string resolve(BoundCall& call) const;
  // Binds a call from code; throws DataError when it does not resolve.
  void add(GameObject& target, const std::string& method, CallArg arg = {});

  // Runs every call in order, each under the callback guard: a call whose
  // target is gone is logged as a missing reference and the rest go on.
  void invoke_bound(const CallArg& event_value) const;

 private:
  const char* label_;
  ArgType event_arg_;
  std::vector<BoundCall> calls_;
};

// A bound-call list plus listeners added in code (run after the bound calls).
// Args is empty, or one of float, bool, int, std::string: the event's value.
template <class... Args>
class Callback : public BoundCallList {
  static_assert(sizeof...(Args) <= 1, "a callback passes at most one value");

 public:
  explicit Callback(const char* label) : BoundCallList(label, event_type()) {}

  void add_listener(Delegate<Args...> d) { listeners_.push_back(std::move(d)); }
  // Removes the last occurrence, as the event bus does.
  void remove_listener(const Delegate<Args...>& d) {
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
      if (*it == d) {
        listeners_.erase(std::next(it).base());
        return;
      }
  }
  size_t listener_count() const { return listeners_.size(); }

  void invoke(Args... value) const {
    if constexpr (sizeof...(Args) == 0)
      invoke_bound({});
    else
      invoke_bound(CallArg::of(value...));
    // A snapshot: listeners added or removed by a listener wait for the next event.
    std::vector<Delegate<Args...>> snapshot = listeners_;
    for (const auto& d : snapshot) guarded(label(), [&] { d(value...); });
  }

 private:
  static constexpr ArgType event_type() {
    if constexpr (sizeof...(Args) == 0)
      return ArgType::None;
    else
      return detail::arg_type_of<Args...>();
  }
  std::vector<Delegate<Args...>> listeners_;
};

}  // namespace eng
