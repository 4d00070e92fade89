#pragma once
// Callbacks that can be compared: the event bus removes "the last occurrence"
// of a handler, which std::function cannot do. A delegate is a target plus a
// method key (or a free function) plus the callable.
//
// A delegate bound to a member of an engine Object keeps that object's
// lifeline: once the object is destroyed, owner_gone() reads true, and
// whoever holds the delegate (the event bus) must not call it any more.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/object.hpp"

namespace eng {

template <class... Args>
class Delegate {
 public:
  Delegate() = default;

  // A member function of an object; equal when object and member are equal.
  template <class T>
  static Delegate bind(T* obj, void (T::*method)(Args...)) {
    Delegate d;
    d.target_ = obj;
    static_assert(sizeof(method) <= sizeof(d.key_));
    std::memcpy(d.key_, &method, sizeof(method));
    d.fn_ = [obj, method](Args... a) { (obj->*method)(std::forward<Args>(a)...); };
    if constexpr (std::is_base_of_v<Object, T>) d.owner_ = obj->lifeline();
    return d;
  }
  // A plain function; equal when the function is the same.
  static Delegate bind(void (*fn)(Args...)) {
    Delegate d;
    std::memcpy(d.key_, &fn, sizeof(fn));
    d.fn_ = fn;
    return d;
  }
  // Any callable under an explicit key: equal when target and key are equal.
  template <class F>
  static Delegate keyed(const void* target, const std::string& key, F&& f) {
    Delegate d;
    d.target_ = target;
    d.name_ = key;
    d.fn_ = std::forward<F>(f);
    return d;
  }

  // Ties the delegate to an owner that is not its target (a keyed lambda
  // that captures a component).
  Delegate& owned_by(const Object& owner) {
    owner_ = owner.lifeline();
    return *this;
  }
  // Bound to an owner that has since been destroyed.
  bool owner_gone() const { return owner_ && !owner_->target; }

  void operator()(Args... a) const {
    if (fn_) fn_(std::forward<Args>(a)...);
  }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  bool operator==(const Delegate& o) const {
    return target_ == o.target_ && std::memcmp(key_, o.key_, sizeof(key_)) == 0 &&
           name_ == o.name_;
  }
  const void* target() const { return target_; }

 private:
  const void* target_ = nullptr;
  unsigned char key_[2 * sizeof(void*)] = {};
  std::string name_;
  std::function<void(Args...)> fn_;
  std::shared_ptr<Lifeline> owner_;  // null: a free function or a plain object, always callable
};

}  // namespace eng
