#pragma once
// Base of everything a handle can point at: a growing creation id (the
// tie-breaker of every order the game leaves open) and a lifeline that handles
// share, cut when the object is really destroyed.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/guard.hpp"

namespace eng {

using ObjectId = uint64_t;

struct Lifeline {
  class Object* target;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }
  // Ids are handed out in creation order; tests reset them between cases.
  static void reset_ids(ObjectId next = 1);

 private:
  ObjectId id_;
  std::shared_ptr<Lifeline> lifeline_;
};

// A weak handle: reads false once its target has been destroyed; dereferencing
// an empty or dead handle throws MissingReference (the callback guard logs it).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) { reset(p); }  // NOLINT: handles are made from plain pointers all the time
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : line_(o.line_), ptr_(o.ptr_) {}  // NOLINT

  void reset(T* p = nullptr) {
    ptr_ = p;
    line_ = p ? static_cast<const Object*>(p)->lifeline() : nullptr;
  }
  bool alive() const { return line_ && line_->target; }
  explicit operator bool() const { return alive(); }
  T* get() const { return alive() ? ptr_ : nullptr; }
  T& operator*() const { return *checked(); }
  T* operator->() const { return checked(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return !alive(); }
  ObjectId id() const { return alive() ? ptr_->id() : 0; }

 private:
  template <class U>
  friend class Ref;
  T* checked() const {
    if (!alive()) throw MissingReference("missing reference: the object was destroyed or never set");
    return ptr_;
  }
  std::shared_ptr<Lifeline> line_;
  T* ptr_ = nullptr;
};

}  // namespace eng
