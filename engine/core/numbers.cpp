/*
 * Turns text into numbers, all or nothing: the whole text must be the number, or the call returns
 * false and out keeps its old value. Integers go through whole. Floating-point values go through
 * real, where the preprocessor picks from_chars if the library offers it and real_by_strtod if
 * not. parse_number_by_strtod reaches that second path directly on any build.
 */
#include "engine/core/numbers.hpp"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace eng {
namespace {

template <class T>
bool whole(std::string_view text, T& out) {
  // Parsing into a local keeps out untouched on failure. The pointer check refuses trailing text
  // such as "12px", and ec refuses a value too large for T.
  T v{};
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  out = v;
  return true;
}

// strtod accepts more than from_chars: leading blanks, a '+' sign and hex
// floats are refused first, so both read exactly the same texts.
bool accepted_by_from_chars(std::string_view text) {
  // Must come first, since front() on an empty view is undefined.
  if (text.empty()) return false;
  char c = text.front();
  if (c == '+' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v')
    return false;
  // strtod would read "0x10" as 16, while from_chars stops at the x.
  return text.find_first_of("xX") == std::string_view::npos;
}

template <class T>
bool real_by_strtod(std::string_view text, T& out) {
  if (!accepted_by_from_chars(text)) return false;
  // strtod needs a terminating NUL, which a string_view does not promise.
  std::string copy(text);
  char* end = nullptr;
  // strtod leaves errno alone on success, so an old ERANGE would refuse a good number.
  errno = 0;
  // strtof for floats: going through double would round twice.
  T v;
  if constexpr (sizeof(T) == sizeof(float)) v = std::strtof(copy.c_str(), &end);
  else v = std::strtod(copy.c_str(), &end);
  // For "1.5abc" end stops after the 5 and the text is refused; a NUL inside the text stops it
  // early too.
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  out = v;
  return true;
}

template <class T>
bool real(std::string_view text, T& out) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  T v{};
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  out = v;
  return true;
#else
  return real_by_strtod(text, out);
#endif
}

}  // namespace

bool parse_number_by_strtod(std::string_view text, double& out) {
  return real_by_strtod(text, out);
}
bool parse_number_by_strtod(std::string_view text, float& out) {
  return real_by_strtod(text, out);
}

bool parse_number(std::string_view text, double& out) { return real(text, out); }
bool parse_number(std::string_view text, float& out) { return real(text, out); }
bool parse_number(std::string_view text, int& out) { return whole(text, out); }
bool parse_number(std::string_view text, long& out) { return whole(text, out); }
bool parse_number(std::string_view text, long long& out) { return whole(text, out); }
bool parse_number(std::string_view text, unsigned& out) { return whole(text, out); }
bool parse_number(std::string_view text, unsigned long& out) { return whole(text, out); }
bool parse_number(std::string_view text, unsigned long long& out) { return whole(text, out); }

}  // namespace eng
