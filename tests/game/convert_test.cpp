#include "game/app/convert.h"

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

}  // namespace
}  // namespace ombrevald
