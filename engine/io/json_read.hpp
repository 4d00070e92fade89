#pragma once
// Checked access to content JSON, shared by every loader: each accessor
// checks the type and the range of what it reads and throws DataError naming
// the object path and the field. Numbers must be finite (and fit a float
// where a float is read); integers must be whole and in range, so 4294967301
// is an error and never 5. The file is filled in by the loader that opened
// it (DataError::in_file). Only loaders' .cpp files include this.
#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/data_error.hpp"

namespace eng::json_read {

using json = nlohmann::json;

// How a value reads in a message: "a number", "a string \"x\"", "null".
std::string type_of(const json& j);

// The document in a file's text; malformed JSON, or nesting deeper than
// kMaxJsonDepth, is an error naming the file.
inline constexpr int kMaxJsonDepth = 256;
json parse(const std::string& text, const std::string& file);

[[noreturn]] inline void fail(const std::string& where, const std::string& field,
                              const std::string& what) {
  throw DataError({}, where, field, what);
}

// `where` as a path that already ends in the field ("bones[2].length").
[[noreturn]] inline void fail(const std::string& where, const std::string& what) {
  throw DataError({}, where, {}, what);
}

// ---------------------------------------------------------------- one value
// fail(message) reports a bad value; it must throw.

template <class Fail>
double to_double(const json& j, Fail&& fail) {
  if (!j.is_number()) fail("expected a number, got " + type_of(j));
  double d = j.get<double>();
  if (!std::isfinite(d)) fail("the number is too large");
  return d;
}

template <class Fail>
float to_float(const json& j, Fail&& fail) {
  double d = to_double(j, fail);
  if (std::fabs(d) > std::numeric_limits<float>::max()) fail("number out of range: " + j.dump());
  return static_cast<float>(d);
}

template <class Fail>
long long to_integer(const json& j, Fail&& fail, long long lo, long long hi) {
  if (!j.is_number()) fail("expected an integer, got " + type_of(j));
  if (j.is_number_unsigned()) {
    auto u = j.get<unsigned long long>();
    if (u > static_cast<unsigned long long>(hi)) fail("integer out of range: " + j.dump());
    return static_cast<long long>(u);
  }
  long long v = 0;
  if (j.is_number_integer()) {
    v = j.get<long long>();
  } else {
    double d = j.get<double>();
    // Range first: converting an out-of-range double to an integer is undefined.
    if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi)))
      fail("integer out of range: " + j.dump());
    if (d != std::floor(d)) fail("expected an integer, got " + j.dump());
    v = static_cast<long long>(d);
  }
  if (v < lo || v > hi) fail("integer out of range: " + j.dump());
  return v;
}

// Whole numbers in content stay well inside int, so that sums on them (a
// room index plus one, a count doubled) cannot overflow.
inline constexpr int kMaxContentInt = 1000000000;

template <class Fail>
int to_int(const json& j, Fail&& fail, int lo = -kMaxContentInt, int hi = kMaxContentInt) {
  return static_cast<int>(to_integer(j, fail, lo, hi));
}

template <class Fail>
bool to_bool(const json& j, Fail&& fail) {
  if (!j.is_boolean()) fail("expected true or false, got " + type_of(j));
  return j.get<bool>();
}

template <class Fail>
const std::string& to_text(const json& j, Fail&& fail) {
  if (!j.is_string()) fail("expected a string, got " + type_of(j));
  return j.get_ref<const std::string&>();
}

// ---------------------------------------------------------------- members
// `where` is the object path of o; the key is the field.

inline auto failing(const std::string& where, const char* key) {
  return [&where, key](const std::string& msg) { fail(where, key ? key : "", msg); };
}

// o must be an object whose keys are all allowed.
void check_keys(const json& o, const std::string& where, std::initializer_list<const char*> allowed);

inline float number(const json& o, const char* key, float fallback, const std::string& where) {
  auto it = o.find(key);
  return it == o.end() ? fallback : to_float(*it, failing(where, key));
}

// A size: 0 or more (a negative one is a mistake, never silently mirrored or clamped).
inline float non_negative(const json& o, const char* key, float fallback, const std::string& where) {
  float v = number(o, key, fallback, where);
  if (v < 0) fail(where, key, "must not be negative");
  return v;
}

inline int integer(const json& o, const char* key, int fallback, const std::string& where,
                   int lo = -kMaxContentInt, int hi = kMaxContentInt) {
  auto it = o.find(key);
  return it == o.end() ? fallback : to_int(*it, failing(where, key), lo, hi);
}

inline bool flag(const json& o, const char* key, bool fallback, const std::string& where) {
  auto it = o.find(key);
  return it == o.end() ? fallback : to_bool(*it, failing(where, key));
}

inline std::string text(const json& o, const char* key, const std::string& where, bool required) {
  auto it = o.find(key);
  if (it == o.end()) {
    if (required) fail(where, key, "missing");
    return {};
  }
  return to_text(*it, failing(where, key));
}

// A member that must be an object, or a list; absent reads as empty.
const json& object(const json& o, const char* key, const std::string& where);
const json& list(const json& o, const char* key, const std::string& where);

}  // namespace eng::json_read
