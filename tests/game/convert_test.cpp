// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/base/convert.h"

#include <gtest/gtest.h>

namespace ombrevald {
namespace {

struct IntCase {
  const char* text;
  std::optional<std::int32_t> value;
};

TEST(StrToInt, ConvertsAsTheDataFilesWriteNumbers) {
  const IntCase cases[] = {
      {"12", 12},
      {"  7", 7},
      {"-3", -3},
      {"+5", 5},
      {"$1F", 31},
      {"$ff", 255},
      {"-$10", -16},
      {"0", 0},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"7 ", std::nullopt},
      {"1x", std::nullopt},
      {"$", std::nullopt},
      {"-", std::nullopt},
      {"$1G", std::nullopt},
      {"1.5", std::nullopt},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << "text '" << c.text << "'";
}

TEST(CutToChars, NeverCutsInsideACharacter) {
  EXPECT_EQ(CutToChars("abcdef", 4), "abcd");
  EXPECT_EQ(CutToChars("abc", 4), "abc");
  EXPECT_EQ(CutToChars("\xC3\xA9t\xC3\xA9s", 2), "\xC3\xA9t");  // "été" -> "ét"
  EXPECT_EQ(CharCount("\xC3\xA9t\xC3\xA9"), 3u);
}

TEST(KeepEditWithin, AFullFieldRefusesWhatWouldPassItsLimit) {
  struct Case {
    const char* before;
    const char* after;  // the text the edit made
    std::size_t max;
    const char* kept;
  };
  const Case cases[] = {
      {"abc", "abXc", 4, "abXc"},    // fits
      {"abcd", "Xabcd", 4, "abcd"},  // typed at the start of a full field: refused
      {"abcd", "abXcd", 4, "abcd"},  // in the middle
      {"abcd", "abcdX", 4, "abcd"},  // at the end
      {"aaaa", "aaaaa", 4, "aaaa"},  // whichever letter it was
      {"abcd", "aXYd", 4, "aXYd"},   // typing over a selection replaces it
      {"abcd", "aXYZd", 4, "aXYd"},  // a paste keeps what fits, and the rest stays
      {"", "abcdef", 4, "abcd"},     // a paste into an empty field
      {"abcd", "", 4, ""},           // everything deleted
      // The texts differ inside a letter at the start, or end alike inside one.
      {"\xC3\xA9xyz", "\xC3\xA8\xC3\xA9xyz", 4, "\xC3\xA9xyz"},
      {"ab\xC3\xA8", "abX\xC4\xA8", 3, "abX"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeepEditWithin(c.before, c.after, c.max), c.kept)
        << "\"" << c.before << "\" edited to \"" << c.after << "\"";
}

}  // namespace
}  // namespace ombrevald
