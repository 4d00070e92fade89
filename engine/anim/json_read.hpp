/*
 * Reads optional and required fields from a parsed JSON object and turns bad data into a LoadError
 * that carries the path. Call check_keys first, because the readers do not test that o is an
 * object: on another kind of value find reports no key and they would quietly return the fallback.
 */
#pragma once
// Reading the animation module's JSON files (skeletons, animator
// controllers): small checked accessors whose errors name the JSON path.
// Only the module's loaders include this.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace eng::anim_json {

using json = nlohmann::json;

struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] inline void fail(const std::string& where, const std::string& what) {
  throw LoadError(where + ": " + what);
}

inline void check_keys(const json& o, const std::string& where, std::initializer_list<const char*> allowed) {
  if (!o.is_object()) fail(where, "expected an object");
  for (auto& [k, v] : o.items()) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || k == a;
    if (!ok) fail(where, "unknown field \"" + k + "\"");
  }
}

inline float number(const json& o, const char* key, float fallback, const std::string& where) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  // Only an absent key gives the fallback; a key present with null fails here.
  if (!it->is_number()) fail(where + "." + key, "expected a number");
  return it->get<float>();
}

inline int integer(const json& o, const char* key, int fallback, const std::string& where) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  // The stored type counts, not the value: 2 passes but 2.0 fails.
  if (!it->is_number_integer()) fail(where + "." + key, "expected a whole number");
  return it->get<int>();
}

inline std::string text(const json& o, const char* key, const std::string& where, bool required) {
  auto it = o.find(key);
  if (it == o.end()) {
    if (required) fail(where, std::string("missing \"") + key + "\"");
    // An absent optional text and an empty one look the same to the caller.
    return {};
  }
  if (!it->is_string()) fail(where + "." + key, "expected a string");
  return it->get<std::string>();
}

}  // namespace eng::anim_json
