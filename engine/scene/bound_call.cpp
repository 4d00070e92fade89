/*
 * Ties calls named in data to component methods and runs them. resolve() looks the method up once
 * and fits the fixed argument to it; invoke_bound() then uses the stored component and method
 * without another search. add() keeps only calls that resolve.
 */
#include "engine/scene/bound_call.hpp"

#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/scene/serialize.hpp"

namespace eng {

std::string BoundCallList::resolve(BoundCall& call) const {
  // Cleared first and set again only on success, so a call that fails to resolve does not keep an
  // earlier binding.
  call.component.reset();
  call.info = nullptr;
  GameObject* go = call.target.get();
  if (!go) return "the call has no target";
  MethodTable::Found f = MethodTable::instance().find(*go, call.method);
  if (!f.method) {
    std::string comps;
    for (auto& c : go->components())
      comps += std::string(comps.empty() ? "" : ", ") + c->type_name();
    return "unknown method \"" + call.method + "\" on object \"" + go->name() +
           "\" (components: " + (comps.empty() ? "none" : comps) + ")";
  }
  ArgType want = f.method->arg;
  CallArg& a = call.arg;
  if (a.type == ArgType::None) {
    // No fixed argument: the method takes nothing, or takes what the event passes.
    if (want != ArgType::None && want != event_arg_)
      return "method \"" + call.method + "\" takes " + to_string(want) + "; give it an \"arg\"";
  } else if (want == ArgType::None) {
    return "method \"" + call.method + "\" takes no argument";
  } else if (want == ArgType::Int && a.type == ArgType::Float) {
    // Both number types share a.number, so only the type tag changes: 3.0 becomes an integer, 2.5
    // is refused.
    if (a.number != std::floor(a.number)) return "method \"" + call.method + "\" takes an integer";
    a.type = ArgType::Int;
  } else if (want == ArgType::Float && a.type == ArgType::Int) {
    a.type = ArgType::Float;
  } else if (want != a.type) {
    return "method \"" + call.method + "\" takes " + to_string(want) + ", not " + to_string(a.type);
  }
  call.component.reset(f.component);
  call.info = f.method;
  return {};
}

void BoundCallList::add(GameObject& target, const std::string& method, CallArg arg) {
  BoundCall call;
  call.target.reset(&target);
  call.method = method;
  call.arg = std::move(arg);
  std::string err = resolve(call);
  if (!err.empty()) throw DataError({}, target.name(), label_, err);
  calls_.push_back(std::move(call));
}

void BoundCallList::invoke_bound(const CallArg& event_value) const {
  // By index over copies: a call may change this list (a panel rebinding itself).
  for (size_t i = 0; i < calls_.size(); ++i) {
    BoundCall call = calls_[i];
    guarded(std::string(label_) + " -> " + call.method, [&] {
      Component* c = call.component.get();
      if (!c || !call.info)
        throw MissingReference(std::string(label_) + ": the target of \"" + call.method +
                               "\" is gone");
      // A fixed argument wins over the event's value.
      call.info->call(*c, call.arg.type == ArgType::None ? event_value : call.arg);
    });
  }
}

}  // namespace eng
