/*
 * Checks line handling. SplitLines treats CRLF, LF and a lone CR as line ends, keeps empty inner
 * lines and adds none after a final end, and CountLines must agree with it. SaveLines writes
 * through the codec with CRLF after each line, and LoadLines reads that back.
 */
#include "common/TextLines.h"

#include <gtest/gtest.h>

#include "common/fakes/MemoryFileSystem.h"
#include "common/posix/GbkCodec.h"

namespace tallyra {
namespace {

TEST(TextLines, SplitsEveryLineEndWithoutATrailingEmptyLine) {
  EXPECT_EQ(SplitLines("a\r\nb\nc\rd\r\n"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(SplitLines("").empty());
  for (std::string_view text : {"", "a", "\n", "\r\n", "a\r", "a\r\r\nb", "a\n\nb", "\r\n\r"})
    EXPECT_EQ(CountLines(text), SplitLines(text).size()) << text;
}

TEST(TextLines, LoadAndSaveConvertTheCodePage) {
  fakes::MemoryFileSystem files;
  GbkCodec codec;
  // A missing file gives nullopt, not an empty list.
  EXPECT_EQ(LoadLines(files, codec, "url.txt"), std::nullopt);
  ASSERT_TRUE(SaveLines(files, codec, "url.txt", {"广告", "ads"}));
  EXPECT_EQ(files.ReadFile("url.txt"), "\xB9\xE3\xB8\xE6\r\nads\r\n");
  EXPECT_EQ(LoadLines(files, codec, "url.txt"), (std::vector<std::string>{"广告", "ads"}));
}

}  // namespace
}  // namespace tallyra
