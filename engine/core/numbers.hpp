#pragma once
// Reading a number from text the way std::from_chars does (no locale, no
// leading blanks or '+', the whole text must be the number), for every
// standard library we build with: libc++ (the Android NDK's) has no
// floating-point from_chars yet, so there it falls back to strtod on a
// copy, in the "C" locale the game never changes.
#include <string_view>

namespace eng {

// True when all of `text` is a decimal number (or inf/nan); `out` is set then.
bool parse_number(std::string_view text, double& out);
bool parse_number(std::string_view text, float& out);
// True when all of `text` is a whole number that fits; `out` is set then.
bool parse_number(std::string_view text, int& out);
bool parse_number(std::string_view text, long& out);
bool parse_number(std::string_view text, long long& out);
bool parse_number(std::string_view text, unsigned& out);
bool parse_number(std::string_view text, unsigned long& out);
bool parse_number(std::string_view text, unsigned long long& out);

// The fallback itself, built everywhere so its tests run on every build.
bool parse_number_by_strtod(std::string_view text, double& out);
bool parse_number_by_strtod(std::string_view text, float& out);

}  // namespace eng
