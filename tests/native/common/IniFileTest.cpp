/*
 * Tests IniFile, which reads and writes one INI file through the file system, lock and codec
 * ports. It returns the caller's default when the file, the key or a valid number is missing.
 * Texts are UTF-8 for callers. The file keeps the encoding it already has, except where Ansi bytes
 * would read back as UTF-8. A write that cannot take the lock or replace the file returns false
 * and leaves the file as it was. Two IniFile objects on one path, sharing the locks, lose no
 * writes.
 */
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "common/fakes/MemoryFileSystem.h"
#include "common/posix/GbkCodec.h"

namespace tallyra {
namespace {

class IniFileTest : public ::testing::Test {
 protected:
  fakes::MemoryFileSystem files;
  fakes::InProcessLocks locks;
  GbkCodec codec;
  IniFile ini{{files, locks, codec}, "C:\\Tallyra\\Tallyra.ini"};
};

TEST_F(IniFileTest, MissingFileGivesDefaultsAndFirstWriteCreatesIt) {
  EXPECT_EQ(ini.ReadInteger("Options", "ISP", 21), 21);
  EXPECT_EQ(ini.ReadString("Options", "SkinPath", "none"), "none");
  EXPECT_TRUE(ini.ReadBool("Options", "AutoStartup", true));
  ASSERT_TRUE(ini.WriteInteger("Options", "ISP", 5));
  // The fake file system finds the file despite the different letter case and slash direction.
  EXPECT_EQ(files.ReadFile("c:/tallyra/tallyra.ini"), "[Options]\r\nISP=5\r\n");
}

TEST_F(IniFileTest, NumbersThatAreNotDecimalGiveTheDefault) {
  // "4x", an empty value, a number too big for int and hexadecimal all give the default, while "
  // 42 " is trimmed and read. ReadInt64 holds 5,000,000,000, and ReadBool takes -1 as true.
  files.Put(ini.Path(),
            "[O]\na= 42 \nb=4x\nc=\nd=99999999999\ne=-7\nf=0x10\nbig=5000000000\nneg=-1\n");
  struct Case {
    const char* key;
    int expected;
  } cases[] = {{"a", 42}, {"b", 9}, {"c", 9}, {"d", 9}, {"e", -7}, {"f", 9}};
  for (auto [key, expected] : cases) EXPECT_EQ(ini.ReadInteger("O", key, 9), expected) << key;
  EXPECT_EQ(ini.ReadInt64("O", "big", 0), 5'000'000'000);
  EXPECT_EQ(ini.ReadInt64("O", "b", 3), 3);
  EXPECT_TRUE(ini.ReadBool("O", "neg", false));
}

TEST_F(IniFileTest, TextsAreAnsiInTheFileAndUtf8Here) {
  // The UTF-8 arguments are stored as GBK bytes and read back as UTF-8.
  ASSERT_TRUE(ini.WriteString("History", "2004年04月", "2小时5分钟|1.5 MB|20 KB"));
  EXPECT_EQ(*files.ReadFile(ini.Path()),
            "[History]\r\n2004\xC4\xEA"
            "04\xD4\xC2=2\xD0\xA1\xCA\xB1"
            "5\xB7\xD6\xD6\xD3|1.5 MB|20 KB\r\n");
  auto values = ini.ReadSectionValues("History");
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].first, "2004年04月");
  EXPECT_EQ(values[0].second, "2小时5分钟|1.5 MB|20 KB");
}

// As Notepad saves it: UTF-8, with or without the byte-order mark.
TEST_F(IniFileTest, AUtf8FileIsReadAndWrittenInUtf8) {
  for (std::string_view bom : {"\xEF\xBB\xBF", ""}) {
    SCOPED_TRACE(bom.empty() ? "without the mark" : "with the mark");
    const std::string body = "[Options]\r\nISP=5\r\n[History]\r\n2026年11月=3小时|1 MB|2 KB\r\n";
    files.Put(ini.Path(), std::string(bom) + body);
    auto history = ini.ReadSectionValues("History");
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].first, "2026年11月");
    EXPECT_EQ(history[0].second, "3小时|1 MB|2 KB");
    EXPECT_EQ(ini.ReadInteger("Options", "ISP", 0), 5);

    ASSERT_TRUE(ini.WriteString("History", "2026年12月", "1小时|0 KB|0 KB"));
    EXPECT_EQ(*files.ReadFile(ini.Path()),
              std::string(bom) + body + "2026年12月=1小时|0 KB|0 KB\r\n");
  }
}

TEST_F(IniFileTest, AnAnsiFileStaysAnsiByteForByte) {
  // The file is built with the codec itself, so rewriting the same value must reproduce it
  // exactly.
  const std::string gbk = codec
                              .ToAnsi(
                                  "[Options]\r\nStartupProc=C:\\程序\\a.exe\r\n"
                                  "[History]\r\n2026年11月=3小时|1 MB|2 KB\r\n")
                              .text;
  files.Put(ini.Path(), gbk);
  EXPECT_EQ(ini.ReadString("Options", "StartupProc", ""), "C:\\程序\\a.exe");
  ASSERT_TRUE(ini.WriteString("History", "2026年11月", "3小时|1 MB|2 KB"));
  EXPECT_EQ(*files.ReadFile(ini.Path()), gbk);
}

TEST_F(IniFileTest, AnsiTextThatWouldReadAsUtf8IsWrittenInUtf8) {
  // 小时 in GBK (D0 A1 CA B1) happens to be valid UTF-8.
  files.Put(ini.Path(), "[S]\r\nk=1\r\n");
  ASSERT_TRUE(ini.WriteString("S", "t", "小时"));
  // The file is ASCII before the write, yet the new text is stored as UTF-8 bytes.
  EXPECT_EQ(*files.ReadFile(ini.Path()), "[S]\r\nk=1\r\nt=小时\r\n");
  EXPECT_EQ(ini.ReadString("S", "t", ""), "小时");
}

TEST_F(IniFileTest, DatesUseTheGivenPattern) {
  auto date = *LocalDateTime::FromDate(2024, 3, 21);
  ASSERT_TRUE(ini.WriteDate("Options", "Month", date, "yyyy/M/d"));
  EXPECT_EQ(ini.ReadString("Options", "Month", ""), "2024/3/21");
  EXPECT_EQ(ini.ReadDate("Options", "Month", LocalDateTime(), "yyyy/M/d"), date);
  // Read as d/M/yyyy, "2024/3/21" would have day 2024, which is invalid, so the default comes
  // back.
  EXPECT_EQ(ini.ReadDate("Options", "Month", LocalDateTime(7), "d/M/yyyy"), LocalDateTime(7));
}

TEST_F(IniFileTest, AFailedWriteIsReportedAndLeavesTheFile) {
  struct Case {
    const char* name;
    bool fileFails;
    bool lockFails;
  } cases[] = {{"the file cannot be replaced", true, false},
               {"the lock cannot be taken", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case restores the file, so each unchanged result is judged against the same content.
    files.Put(ini.Path(), "[O]\nx=1\n");
    files.failWrites = c.fileFails;
    locks.failAcquire = c.lockFails;
    EXPECT_FALSE(ini.WriteInteger("O", "x", 2));
    EXPECT_FALSE(ini.EraseSection("O"));
    EXPECT_EQ(files.ReadFile(ini.Path()), "[O]\nx=1\n");
  }
}

TEST_F(IniFileTest, ConcurrentWritersLoseNothing) {
  // Both objects share the same files and locks, so the lock keeps their writes from overlapping.
  IniFile other{{files, locks, codec}, ini.Path()};
  std::vector<std::jthread> writers;
  for (int t = 0; t < 4; ++t)
    writers.emplace_back([&, t] {
      IniFile& target = t % 2 ? other : ini;
      for (int i = 0; i < 25; ++i)
        EXPECT_TRUE(target.WriteInteger("S" + std::to_string(t), std::to_string(i), i));
    });
  // Clearing the vector joins every jthread before the counts are checked.
  writers.clear();
  // Each of the 4 threads wrote 25 keys into its own section.
  for (int t = 0; t < 4; ++t) EXPECT_EQ(ini.ReadSectionValues("S" + std::to_string(t)).size(), 25u);
}

}  // namespace
}  // namespace tallyra
