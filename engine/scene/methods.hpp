#pragma once
// Component methods callable by name: what scene data binds widget callbacks,
// animation events and other named calls to. A class lists the methods it
// offers once, in its .cpp file, next to its component registration:
//
//   ENG_METHOD(Input_manager, attack_bttn_action);
//   ENG_METHOD(Phone_panel, enbale_Skill);   // void enbale_Skill(std::string)
//
// Supported parameter lists: (), (std::string), (const std::string&), (float),
// (int), (bool). A return value is dropped. Derived classes inherit the
// methods of their bases.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

class Component;
class GameObject;

enum class ArgType : uint8_t { None, String, Float, Int, Bool };
const char* to_string(ArgType t);

// One argument for a method called by name.
struct CallArg {
  ArgType type = ArgType::None;
  std::string text;
  double number = 0;  // Float and Int
  bool flag = false;

  static CallArg of(std::string s) { return {ArgType::String, std::move(s), 0, false}; }
  static CallArg of(const char* s) { return of(std::string(s)); }
  static CallArg of(float f) { return {ArgType::Float, {}, f, false}; }
  static CallArg of(int i) { return {ArgType::Int, {}, static_cast<double>(i), false}; }
  static CallArg of(bool b) { return {ArgType::Bool, {}, 0, b}; }
};

struct MethodInfo {
  std::string type_name;  // the class that registered it
  std::string name;
  ArgType arg = ArgType::None;
  bool (*accepts)(const Component&) = nullptr;  // is-a test, so subclasses find it
  std::function<void(Component&, const CallArg&)> call;
};

class MethodTable {
 public:
  static MethodTable& instance();
  void add(MethodInfo info);
  // The method of that name on this component's class or one of its bases.
  const MethodInfo* find(const Component& c, const std::string& name) const;
  struct Found {
    Component* component = nullptr;
    const MethodInfo* method = nullptr;
  };
  // The first component of the object, in component order, with that method.
  Found find(const GameObject& go, const std::string& name) const;
  // Calls it; false (and a log line) when no component of go has it.
  bool call(GameObject& go, const std::string& name, const CallArg& arg = {}) const;

 private:
  std::map<std::string, std::vector<MethodInfo>> by_name_;
};

namespace detail {

template <class P>
constexpr ArgType arg_type_of() {
  using D = std::decay_t<P>;
  if constexpr (std::is_same_v<D, std::string>)
    return ArgType::String;
  else if constexpr (std::is_same_v<D, float>)
    return ArgType::Float;
  else if constexpr (std::is_same_v<D, int>)
    return ArgType::Int;
  else if constexpr (std::is_same_v<D, bool>)
    return ArgType::Bool;
  else
    static_assert(sizeof(P) == 0, "bound methods take std::string, float, int or bool");
}

template <class P>
decltype(auto) arg_value(const CallArg& a) {
  using D = std::decay_t<P>;
  if constexpr (std::is_same_v<D, std::string>)
    return (a.text);
  else if constexpr (std::is_same_v<D, float>)
    return static_cast<float>(a.number);
  else if constexpr (std::is_same_v<D, int>)
    return static_cast<int>(a.number);
  else
    return a.flag;
}

template <class T, class M, class... A>
void register_method_impl(const char* type, const char* name, M m) {
  static_assert(sizeof...(A) <= 1, "bound methods take at most one argument");
  MethodInfo info;
  info.type_name = type;
  info.name = name;
  info.accepts = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  if constexpr (sizeof...(A) == 0) {
    info.call = [m](Component& c, const CallArg&) { (dynamic_cast<T&>(c).*m)(); };
  } else {
    info.arg = arg_type_of<A...>();
    info.call = [m](Component& c, const CallArg& a) {
      (dynamic_cast<T&>(c).*m)(arg_value<A...>(a));
    };
  }
  MethodTable::instance().add(std::move(info));
}

}  // namespace detail

template <class T, class R, class... A>
void register_method(const char* type, const char* name, R (T::*m)(A...)) {
  detail::register_method_impl<T, R (T::*)(A...), A...>(type, name, m);
}
template <class T, class R, class... A>
void register_method(const char* type, const char* name, R (T::*m)(A...) const) {
  detail::register_method_impl<T, R (T::*)(A...) const, A...>(type, name, m);
}

#define ENG_METHOD(T, name)                         \
  static const bool eng_method_##T##_##name = [] {  \
    ::eng::register_method<T>(#T, #name, &T::name); \
    return true;                                    \
  }()

}  // namespace eng
