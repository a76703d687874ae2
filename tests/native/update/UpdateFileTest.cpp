#include "tallyra/update/UpdateFile.h"

#include <gtest/gtest.h>

namespace tallyra::update {
namespace {

using Items = std::vector<std::string>;

TEST(UpdateFile, SplitsAtStarsAndLineBreaksAndKeepsQuotedPartsWhole) {
  const struct {
    std::string_view text;
    Items items;
  } cases[] = {
      {"217*新增功能一*修正问题二", {"217", "新增功能一", "修正问题二"}},
      {"217\r\nline one\r\nline two\r\n", {"217", "line one", "line two"}},
      {"217\rA\nB", {"217", "A", "B"}},
      {"", {}},
      {"**\r\n*\n\r***", {}},
      {"**300**", {"300"}},
      {"217*'a*b'*c", {"217", "'a*b'", "c"}},
      {"217*x\"1\r\n2\"y*z", {"217", "x\"1\r\n2\"y", "z"}},
      // The other quote inside a quoted part is an ordinary character.
      {"217*\"it's*so\"*z", {"217", "\"it's*so\"", "z"}},
      // An unclosed quote runs to the end.
      {"217*'a*b", {"217", "'a*b"}},
      {std::string_view("217*a\0*b", 8), {"217", "a"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitUpdateItems(c.text), c.items) << c.text;
}

TEST(UpdateFile, GbkTrailBytesAreNeverSeparators) {
  // "新增" in GBK: D0 C2 D4 F6; no byte of a GBK pair is below 0x40.
  const std::string gbk = "217*\xD0\xC2\xD4\xF6*\xB6\xFE";
  EXPECT_EQ(SplitUpdateItems(gbk), (Items{"217", "\xD0\xC2\xD4\xF6", "\xB6\xFE"}));
}

TEST(UpdateFile, BuildNumberIsAWholeNumberThatFits32Bits) {
  const struct {
    std::string_view item;
    std::optional<std::int32_t> number;
  } cases[] = {
      {"217", 217},
      {" 217\t", 217},
      {"+300", 300},
      {"-1", -1},
      {"0216", 216},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"abc", std::nullopt},
      {"217abc", std::nullopt},
      {"21 7", std::nullopt},
      {"2.17", std::nullopt},
      {"0x217", std::nullopt},
      {"+", std::nullopt},
      {"+-1", std::nullopt},
      {"", std::nullopt},
      {"'217'", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadBuildNumber(c.item), c.number) << c.item;
}

}  // namespace
}  // namespace tallyra::update
