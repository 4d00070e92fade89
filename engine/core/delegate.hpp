#pragma once
// Callbacks that can be compared: the event bus removes "the last occurrence"
// of a handler, which std::function cannot do. A delegate is a target plus a
// method key (or a free function) plus the callable.
#include <cstring>
#include <functional>
#include <string>
#include <utility>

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
};

}  // namespace eng
