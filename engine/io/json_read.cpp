/*
 * Parses content JSON under a nesting limit and checks keys and member types for the loaders.
 * parse() names the file in its errors; the other checks go through fail(), which leaves the file
 * empty for the loader to add.
 */
#include "engine/io/json_read.hpp"

namespace eng::json_read {

std::string type_of(const json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a boolean";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string \"" + j.get<std::string>() + "\"";
  if (j.is_array()) return "a list";
  return "an object";
}

json parse(const std::string& text, const std::string& file) {
  // Every walk over a document recurses on its nesting: a file of a million
  // brackets must be an error here, not a stack overflow later.
  auto depth_guard = [&file](int depth, json::parse_event_t, json&) {
    // Throws during parsing, so a document that is too deep never becomes a tree.
    if (depth > kMaxJsonDepth)
      throw DataError(file, {}, {}, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    return true;
  };
  // The guard's DataError is not a parse_error, so it passes this handler unchanged.
  try {
    return json::parse(text, depth_guard);
  } catch (const json::parse_error& e) {
    throw DataError(file, {}, {}, std::string("malformed JSON: ") + e.what());
  }
}

void check_keys(const json& o, const std::string& where, std::initializer_list<const char*> allowed) {
  if (!o.is_object()) fail(where, {}, "expected an object, got " + type_of(o));
  for (auto& [k, v] : o.items()) {
    bool ok = false;
    // Comparing a std::string with a const char* compares the text, not the pointers.
    for (const char* a : allowed) ok = ok || k == a;
    if (!ok) fail(where, k, "unknown field");
  }
}

const json& object(const json& o, const char* key, const std::string& where) {
  // Static, because the caller receives a reference that must outlive this call.
  static const json kEmpty = json::object();
  auto it = o.find(key);
  // Only an absent key reads as empty; an explicit null is reported as a wrong type.
  if (it == o.end()) return kEmpty;
  if (!it->is_object()) fail(where, key, "expected an object, got " + type_of(*it));
  return *it;
}

const json& list(const json& o, const char* key, const std::string& where) {
  static const json kEmpty = json::array();
  auto it = o.find(key);
  if (it == o.end()) return kEmpty;
  if (!it->is_array()) fail(where, key, "expected a list, got " + type_of(*it));
  return *it;
}

}  // namespace eng::json_read
