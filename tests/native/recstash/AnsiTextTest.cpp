#include "common/AnsiText.h"

#include <gtest/gtest.h>

#include "common/posix/GbkCodec.h"

namespace tallyra {
namespace {

struct CutCase {
  std::string_view ansi;
  std::size_t maxBytes;
  std::string_view expected;
};

// "\xD6\xD0\xCE\xC4" is 中文 in code page 936.
TEST(CutAnsi, NeverEndsInsideADoubleByteCharacter) {
  const CutCase cases[] = {
      {"abcdef", 4, "abcd"},
      {"abc", 4, "abc"},
      {"abc", 0, ""},
      {"\xD6\xD0\xCE\xC4", 4, "\xD6\xD0\xCE\xC4"},
      {"\xD6\xD0\xCE\xC4", 3, "\xD6\xD0"},
      {"a\xD6\xD0\xCE\xC4", 4, "a\xD6\xD0"},
      {"a\xD6\xD0"
       "b",
       2, "a"},
      // A trail byte in the ASCII range still belongs to its lead byte.
      {"\x81\x40"
       "x",
       1, ""},
      // A lone lead byte at the end is half a character.
      {"ab\xD6", 10, "ab"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CutAnsi(c.ansi, c.maxBytes), c.expected) << c.ansi << " / " << c.maxBytes;
  }
}

TEST(ToAnsiCut, ConvertsThenCutsAtACharacterBoundary) {
  GbkCodec codec;
  EXPECT_EQ(ToAnsiCut(codec, "宽带连接", 5), "\xBF\xED\xB4\xF8");
  EXPECT_EQ(ToAnsiCut(codec, "ADSL 宽带", 20), "ADSL \xBF\xED\xB4\xF8");
}

}  // namespace
}  // namespace tallyra
