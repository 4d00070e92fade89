#pragma once
// The field visitor. Every component lists its editor fields once, in
// visit_fields(); the same list loads scene and template files, writes them
// back out, and clones objects (references inside a cloned subtree are
// remapped to the copies).
//
//   void visit_fields(eng::FieldVisitor& v) override {
//     v.field("Speed", Speed);
//     v.field("target", target);   // an eng::Ref<...>
//   }
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace eng {

class Transform;
class GameObject;
class Component;
class PrefabRef;
class BoundCallList;

// Optional name table for an enum, so data may write "idle" instead of 0.
template <class E>
struct EnumNames {
  static constexpr bool defined = false;
};
// Specialise with ENG_ENUM_NAMES(Type, {"a", Type::a}, ...).
#define ENG_ENUM_NAMES(E, ...)                                              \
  template <>                                                               \
  struct eng::EnumNames<E> {                                                \
    static constexpr bool defined = true;                                   \
    static const std::vector<std::pair<const char*, E>>& table() {          \
      static const std::vector<std::pair<const char*, E>> t = {__VA_ARGS__}; \
      return t;                                                             \
    }                                                                       \
  }

// One reference field seen by a visitor, whatever the target type.
class RefSlot {
 public:
  enum class Kind { Object, Transform, Component };
  virtual ~RefSlot() = default;
  virtual Kind kind() const = 0;
  virtual const char* type_name() const = 0;
  virtual Object* get() const = 0;
  // Sets from a game object (a transform or component slot picks what it needs
  // on it); false when the object carries nothing of the wanted type.
  virtual bool set_from(GameObject* go) = 0;
  // Sets to exactly this object (clones remap to the copy of the original
  // target); false when it is not of the wanted type.
  virtual bool set_exact(Object* o) = 0;
  virtual void clear() = 0;
};

// One list field; elements are visited one by one with an empty field name.
class ListSlot {
 public:
  virtual ~ListSlot() = default;
  virtual size_t size() const = 0;
  virtual void resize(size_t n) = 0;
  virtual void visit_element(size_t i, class FieldVisitor& v) = 0;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  // An empty name means "the current value" (list elements).
  virtual void visit(const char* name, bool& v) = 0;
  virtual void visit(const char* name, int& v) = 0;
  virtual void visit(const char* name, float& v) = 0;
  virtual void visit(const char* name, double& v) = 0;
  virtual void visit(const char* name, std::string& v) = 0;
  virtual void visit(const char* name, Vec2& v) = 0;
  virtual void visit(const char* name, Vec3& v) = 0;
  virtual void visit(const char* name, Color& v) = 0;
  virtual void visit(const char* name, PrefabRef& v) = 0;
  virtual void visit_ref(const char* name, RefSlot& slot) = 0;
  virtual void visit_list(const char* name, ListSlot& list) = 0;
  // A nested record: fn visits its fields.
  virtual void visit_struct(const char* name, void (*fn)(void*, FieldVisitor&), void* obj) = 0;
  // Enums pass through int, with names when the enum has a table.
  virtual void visit_enum(const char* name, int& v,
                          const std::vector<std::pair<const char*, int>>* names) = 0;
  // Calls bound in data (engine/scene/bound_call.hpp). Visitors that only look
  // at state (the digest) may leave them alone.
  virtual void visit_calls(const char* name, BoundCallList& calls) {}
  // A string that names a file inside the content folder ("tables/x.json").
  // Readers check that it stays inside; everyone else sees a plain string.
  virtual void visit_content_path(const char* name, std::string& path) { visit(name, path); }

  template <class T>
  void field(const char* name, T& value);
};

namespace detail {

template <class T>
class RefSlotImpl final : public RefSlot {
 public:
  explicit RefSlotImpl(Ref<T>& r) : r_(r) {}
  Kind kind() const override;
  const char* type_name() const override;
  Object* get() const override { return r_.get(); }
  bool set_from(GameObject* go) override;
  bool set_exact(Object* o) override {
    T* t = dynamic_cast<T*>(o);
    r_.reset(t);
    return t != nullptr || o == nullptr;
  }
  void clear() override { r_.reset(); }

 private:
  Ref<T>& r_;
};

template <class T>
class ListSlotImpl final : public ListSlot {
 public:
  explicit ListSlotImpl(std::vector<T>& v) : v_(v) {}
  size_t size() const override { return v_.size(); }
  void resize(size_t n) override { v_.resize(n); }
  void visit_element(size_t i, FieldVisitor& v) override { v.field("", v_[i]); }

 private:
  std::vector<T>& v_;
};

template <class T>
struct is_ref : std::false_type {};
template <class T>
struct is_ref<Ref<T>> : std::true_type {};
template <class T>
struct is_vector : std::false_type {};
template <class T>
struct is_vector<std::vector<T>> : std::true_type {};

}  // namespace detail

template <class T>
void FieldVisitor::field(const char* name, T& value) {
  if constexpr (std::is_enum_v<T>) {
    int iv = static_cast<int>(value);
    if constexpr (EnumNames<T>::defined) {
      static const std::vector<std::pair<const char*, int>> names = [] {
        std::vector<std::pair<const char*, int>> out;
        for (auto& [n, e] : EnumNames<T>::table()) out.emplace_back(n, static_cast<int>(e));
        return out;
      }();
      visit_enum(name, iv, &names);
    } else {
      visit_enum(name, iv, nullptr);
    }
    value = static_cast<T>(iv);
  } else if constexpr (std::is_base_of_v<BoundCallList, T>) {
    visit_calls(name, value);
  } else if constexpr (detail::is_ref<T>::value) {
    detail::RefSlotImpl slot(value);
    visit_ref(name, slot);
  } else if constexpr (detail::is_vector<T>::value && !std::is_same_v<T, std::vector<bool>>) {
    detail::ListSlotImpl slot(value);
    visit_list(name, slot);
  } else if constexpr (requires(T& t, FieldVisitor& v, const char* n) { t.visit_value(n, v); }) {
    // A type stored as one plain value (an audio clip is its path string).
    value.visit_value(name, *this);
  } else if constexpr (requires(T& t, FieldVisitor& v) { t.visit_fields(v); }) {
    visit_struct(
        name, [](void* p, FieldVisitor& v) { static_cast<T*>(p)->visit_fields(v); }, &value);
  } else {
    visit(name, value);
  }
}

}  // namespace eng
