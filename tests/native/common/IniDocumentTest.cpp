/*
 * Tests IniDocument, which parses INI text into sections and keys, answers lookups and rewrites
 * the text with edits applied. Names match without regard to ASCII letter case, but the second
 * byte of a double-byte character is never folded or taken for a bracket. In a UTF-8 file, names
 * are read byte by byte instead. Unchanged lines are written back byte for byte, so a reparsed
 * document serializes the same. Sets that would break the file are refused and leave the document
 * as it was.
 */
#include "common/IniDocument.h"

#include <gtest/gtest.h>

namespace tallyra {
namespace {

TEST(IniDocument, FindsSectionsAndKeysWithoutRegardToCase) {
  // Spaces around keys and values are trimmed, so "Interval = 60 " gives "60".
  auto doc = IniDocument::Parse("[Options]\r\nInterval = 60 \r\nISP=21\r\n");
  EXPECT_EQ(doc.Get("options", "INTERVAL"), "60");
  EXPECT_EQ(doc.Get("Options", "isp"), "21");
  EXPECT_EQ(doc.Get("Options", "Missing"), std::nullopt);
  EXPECT_EQ(doc.Get("Other", "ISP"), std::nullopt);
}

TEST(IniDocument, ReadsEveryLineEndAndSkipsAByteOrderMark) {
  for (std::string_view text :
       {"\xEF\xBB\xBF[S]\r\na=1\r\nb=2", "[S]\na=1\nb=2\n", "[S]\ra=1\rb=2\r"}) {
    auto doc = IniDocument::Parse(text);
    EXPECT_EQ(doc.Get("S", "a"), "1") << text;
    EXPECT_EQ(doc.Get("S", "b"), "2") << text;
  }
}

TEST(IniDocument, FirstOfDuplicateKeysAndSectionsWins) {
  // The second [S] is ignored for lookups, so b=4, which only it holds, is not found.
  auto doc = IniDocument::Parse("[S]\na=1\na=2\n[S]\na=3\nb=4\n");
  EXPECT_EQ(doc.Get("S", "a"), "1");
  EXPECT_EQ(doc.Get("S", "b"), std::nullopt);
}

TEST(IniDocument, SectionValuesKeepFileOrder) {
  // A line without '=' still counts as a key, the blank line is skipped and the next section's
  // keys are left out.
  auto doc = IniDocument::Parse("[History]\n2004\xC4\xEA=1|2|3\nbare\n\n2003=x\n[Next]\nz=1\n");
  auto values = doc.SectionValues("history");
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0].first, "2004\xC4\xEA");
  EXPECT_EQ(values[0].second, "1|2|3");
  EXPECT_EQ(values[1].first, "bare");
  EXPECT_EQ(values[2].first, "2003");
}

TEST(IniDocument, DoubleByteTrailBytesAreNotCaseFolded) {
  // 0xC4 0x61 and 0xC4 0x41 are different GBK characters whose trail bytes
  // look like 'a' and 'A'.
  EXPECT_FALSE(SameIniName("\xC4\x61", "\xC4\x41"));
  EXPECT_TRUE(SameIniName("Key\xC4\x61", "KEY\xC4\x61"));
}

TEST(IniDocument, SetReplacesInPlaceAppendsKeysAndSections) {
  // Set finds the existing x regardless of case and keeps its spelling. z goes after the last key
  // of A, before the blank line, and C is appended after a blank line with CRLF endings.
  auto doc = IniDocument::Parse("; note\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  ASSERT_TRUE(doc.Set("a", "X", "10"));
  ASSERT_TRUE(doc.Set("A", "z", "3"));
  ASSERT_TRUE(doc.Set("C", "w", "4"));
  EXPECT_EQ(doc.Serialize(),
            "; note\r\n[A]\r\nx=10\r\nz=3\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nw=4\r\n");
}

TEST(IniDocument, BracketsInsideDoubleByteCharactersAreText) {
  // In GBK the second byte of 繹 (C0 5D) is ']' and of 乕 (81 5B) is '['.
  const std::string section = "\xD1\xDD\xC0\x5D";
  auto doc = IniDocument::Parse("[" + section + "]\r\nk=v\r\n");
  EXPECT_EQ(doc.SectionNames(), std::vector<std::string>{section});
  ASSERT_TRUE(doc.Set(section, "\x81\x5B", "\xC0\x5D"));
  EXPECT_EQ(doc.Serialize(), "[" + section + "]\r\nk=v\r\n\x81\x5B=\xC0\x5D\r\n");
  EXPECT_EQ(IniDocument::Parse(doc.Serialize()).Get(section, "\x81\x5B"), "\xC0\x5D");
  // A name ending in half a character would swallow the closing bracket.
  EXPECT_FALSE(doc.Set("x\xC0", "k", "v"));
}

TEST(IniDocument, TellsUtf8FilesFromAnsiOnes) {
  struct Case {
    std::string_view bytes;
    IniEncoding expected;
  } cases[] = {
      {"[S]\r\nk=v\r\n", IniEncoding::Ansi},
      {"", IniEncoding::Ansi},
      {"[History]\r\n2026\xC4\xEA"
       "11\xD4\xC2=1\r\n",
       IniEncoding::Ansi},  // GBK
      {"[History]\r\n2026年11月=1\r\n", IniEncoding::Utf8},
      {"\xEF\xBB\xBF[S]\r\nk=v\r\n", IniEncoding::Utf8WithBom},
      // The mark decides even where a later line is not UTF-8.
      {"\xEF\xBB\xBF[S]\r\nk=\xC4\xEA\r\n", IniEncoding::Utf8WithBom},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DetectIniEncoding(c.bytes), c.expected) << c.bytes;
    EXPECT_EQ(IniDocument::Parse(c.bytes).Encoding(), c.expected) << c.bytes;
  }
}

TEST(IniDocument, Utf8NamesAreNotReadAsDoubleByteCharacters) {
  // Read as GBK, the last byte of 年 (E5 B9 B4) would take the ']' with it.
  auto doc = IniDocument::Parse("\xEF\xBB\xBF[2026年]\r\n月a=1\r\n");
  EXPECT_EQ(doc.SectionNames(), std::vector<std::string>{"2026年"});
  EXPECT_EQ(doc.Get("2026年", "月A"), "1");
  // Set keeps the byte order mark and appends the new section after a blank line.
  ASSERT_TRUE(doc.Set("年", "k", "v"));
  EXPECT_EQ(doc.Serialize(), "\xEF\xBB\xBF[2026年]\r\n月a=1\r\n\r\n[年]\r\nk=v\r\n");
}

TEST(IniDocument, RefusesWhatWouldBreakTheFile) {
  IniDocument doc;
  // Refused in turn: a line break in a value, '=' in a key, ']' in a section name and an empty
  // section name. The document stays empty.
  EXPECT_FALSE(doc.Set("S", "k", "two\r\nlines"));
  EXPECT_FALSE(doc.Set("S", "a=b", "v"));
  EXPECT_FALSE(doc.Set("S]", "k", "v"));
  EXPECT_FALSE(doc.Set("", "k", "v"));
  EXPECT_EQ(doc.Serialize(), "");
}

TEST(IniDocument, DeleteKeyAndEraseSection) {
  auto doc = IniDocument::Parse("[A]\nx=1\ny=2\n[B]\nz=3\n");
  doc.DeleteKey("A", "x");
  doc.EraseSection("b");
  // The key and the section are removed, and the remaining lines are written with CRLF.
  EXPECT_EQ(doc.Serialize(), "[A]\r\ny=2\r\n");
}

TEST(IniDocument, DamagedInputKeepsTheReadableRest) {
  // NUL and high bytes, a 3,000,000-byte line and an unclosed bracket, followed by readable
  // sections.
  std::string garbage("\x00\xff\xfe[\x01=\x02\n", 9);
  garbage += std::string(3'000'000, 'x') + "\n";
  garbage += std::string("[Options]\nISP=25\n[unclosed\nk=v\n", 31);
  auto doc = IniDocument::Parse(garbage);
  EXPECT_EQ(doc.Get("Options", "ISP"), "25");
  // A header with no closing bracket still opens a section named by the rest of the line.
  EXPECT_EQ(doc.Get("unclosed", "k"), "v");
  // Unchanged lines survive a rewrite byte for byte.
  auto again = IniDocument::Parse(doc.Serialize());
  EXPECT_EQ(again.Serialize(), doc.Serialize());
}

TEST(IniDocument, WritingBackIsStable) {
  // A doubled byte order mark and mixed line endings, each read once and then rewritten stably.
  for (std::string_view text : {"\xEF\xBB\xBF\xEF\xBB\xBF[S]\r\nk=v\r\n", "[S]\rk=v\n\r\n\n"}) {
    auto doc = IniDocument::Parse(text);
    EXPECT_EQ(doc.Get("S", "k"), "v");
    EXPECT_EQ(IniDocument::Parse(doc.Serialize()).Serialize(), doc.Serialize());
  }
}

TEST(IniDocument, QuotedValuesLoseTheirQuotes) {
  // Only a matching pair of double or single quotes is removed. A lone or mismatched quote stays
  // in the value.
  auto doc = IniDocument::Parse("[S]\na=\"x y\"\nb=\"\nc='x y'\nd='x\"\n");
  EXPECT_EQ(doc.Get("S", "a"), "x y");
  EXPECT_EQ(doc.Get("S", "b"), "\"");
  EXPECT_EQ(doc.Get("S", "c"), "x y");
  EXPECT_EQ(doc.Get("S", "d"), "'x\"");
}

}  // namespace
}  // namespace tallyra
