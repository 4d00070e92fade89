// Numbers read from text: the strtod fallback (the one a libc++ build uses)
// accepts and refuses exactly the texts that from_chars does, with the same
// values, so a phone build reads every data file and script as the desktop.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/numbers.hpp"

namespace {

const char* const kTexts[] = {
    "0",     "1",      "-1",     "0.3",    "-0.25",  "1e3",    "1E-3",   "3.4028235e38",
    "1e39",  "1e-50",  "inf",    "-inf",   "nan",    "+1",     " 1",     "1 ",
    "",      "-",      ".5",     "5.",     "0x10",   "0x1p3",  "1e",     "abc",
    "1.5f",  "--1",    "1,5",    "12345678901234567890", "0.1000000000000000055511151231257827",
};

// Every text of the table, read by from_chars and by the fallback.
template <class T>
void expect_fallback_matches_from_chars() {
  for (const char* text : kTexts) {
    SCOPED_TRACE(std::string("\"") + text + "\"");
    std::string_view s(text);
    T expect = -7, got = -7;
    auto r = std::from_chars(s.data(), s.data() + s.size(), expect);
    bool accepted = r.ec == std::errc() && r.ptr == s.data() + s.size();
    EXPECT_EQ(eng::parse_number_by_strtod(s, got), accepted);
    if (!accepted) continue;
    if (std::isnan(expect)) EXPECT_TRUE(std::isnan(got));
    else EXPECT_EQ(got, expect);
  }
}

TEST(Numbers, TheFallbackReadsFloatsExactlyAsFromChars) {
  expect_fallback_matches_from_chars<float>();
}

TEST(Numbers, TheFallbackReadsDoublesExactlyAsFromChars) {
  expect_fallback_matches_from_chars<double>();
}

TEST(Numbers, WholeNumbersMustFitAndBeWhole) {
  struct Row {
    const char* text;
    bool ok;
    int value;
  } rows[] = {{"42", true, 42},      {"-3", true, -3},   {"2147483647", true, 2147483647},
              {"2147483648", false}, {"4294967301", false}, {"1.5", false}, {"", false},
              {"+1", false},         {"07", true, 7}};
  for (const Row& row : rows) {
    int v = -99;
    EXPECT_EQ(eng::parse_number(row.text, v), row.ok) << row.text;
    if (row.ok) EXPECT_EQ(v, row.value) << row.text;
  }
}

}  // namespace
