// Our ini file against the system's profile functions, both ways.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/IniFile.h"
#include "common/win32/AnsiCodec.h"
#include "common/win32/Wide.h"
#include "common/win32/Win32FileSystem.h"
#include "tests/win32/common/TempFolder.h"

namespace tallyra::win32 {
namespace {

struct Entry {
  std::string section, key, value;
};

// GBK sections, keys and values next to plain ones.
const std::vector<Entry> kEntries = {
    {"Options", "ISP", "21"},
    {"Options", "SkinPath", "C:\\Program Files\\Tallyra\\皮肤"},
    {"上网记录", "2004年", "1|2|3"},
    {"上网记录", "用户名", "张三 李四"},
    {"Dial", "Entry", ""},
    // The last byte of 繹 in GBK is ']', and of 乕 it is '['.
    {"演繹", "乕", "繹]"},
};

class IniInterop : public ::testing::Test {
 protected:
  // Passes a sentinel default that no entry holds, so a missing key comes back as nullopt while an
  // empty value such as Dial/Entry stays an empty string.
  std::optional<std::string> SystemRead(std::string_view section, std::string_view key) {
    wchar_t buffer[4096];
    const wchar_t* missing = L"\x1missing";
    GetPrivateProfileStringW(ToWide(section).c_str(), ToWide(key).c_str(), missing, buffer, 4096,
                             ToWide(path).c_str());
    if (std::wstring_view(buffer) == missing) return std::nullopt;
    return FromWide(buffer);
  }

  // Our IniFile reads the file from disk, so each system write is followed by the flush below
  // before ours looks.
  void SystemWrite(std::string_view section, std::string_view key, std::string_view value) {
    std::wstring file = ToWide(path);
    ASSERT_TRUE(WritePrivateProfileStringW(ToWide(section).c_str(), ToWide(key).c_str(),
                                           ToWide(value).c_str(), file.c_str()));
    // Writes the system's cached copy out to the disk.
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, file.c_str());
  }

  // Lays down exact bytes, line ends included, so both readers start from the same text.
  void PutBytes(std::string_view bytes) { ASSERT_TRUE(files.WriteFileAtomically(path, bytes)); }

  TempFolder folder;
  std::string path = folder.File("Tallyra.ini");
  Win32FileSystem files;
  Win32Locks locks;
  AnsiCodec codec;
  IniFile ours{{files, locks, codec}, path};
};

// Upper-cases the ASCII letters only and leaves every other byte as it is.
std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

TEST_F(IniInterop, SystemReadsWhatWeWrite) {
  for (const auto& e : kEntries) ASSERT_TRUE(ours.WriteString(e.section, e.key, e.value));
  ASSERT_TRUE(ours.WriteString("options", "isp", "25"));  // replaces ISP in [Options]
  for (const auto& e : kEntries) {
    // Every entry reads back its own value except ISP, now 25, under both the written spelling and
    // the upper-cased one.
    std::string expected = e.key == "ISP" ? "25" : e.value;
    EXPECT_EQ(SystemRead(e.section, e.key), expected) << e.section << "/" << e.key;
    EXPECT_EQ(SystemRead(Upper(e.section), Upper(e.key)), expected) << e.section << "/" << e.key;
  }
  EXPECT_EQ(SystemRead("Options", "Missing"), std::nullopt);
}

TEST_F(IniInterop, WeReadWhatSystemWrites) {
  for (const auto& e : kEntries) SystemWrite(e.section, e.key, e.value);
  // An upper-case section and a lower-case key must land on the existing ISP line.
  SystemWrite("OPTIONS", "isp", "25");
  for (const auto& e : kEntries) {
    std::string expected = e.key == "ISP" ? "25" : e.value;
    EXPECT_EQ(ours.ReadString(e.section, e.key, "?"), expected) << e.section << "/" << e.key;
    EXPECT_EQ(ours.ReadString(Upper(e.section), Upper(e.key), "?"), expected);
  }
  // Keys come back in file order, which is the order SystemWrite added them.
  auto history = ours.ReadSectionValues("上网记录");
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].first, "2004年");
  EXPECT_EQ(history[0].second, "1|2|3");
  EXPECT_EQ(history[1].first, "用户名");
  // Sections keep their first spelling, Options, after the OPTIONS write, and come in the order
  // they were first written.
  EXPECT_EQ(ours.ReadSections(), (std::vector<std::string>{"Options", "上网记录", "Dial", "演繹"}));
}

TEST_F(IniInterop, EachSideUpdatesTheOthersFile) {
  SystemWrite("Options", "ISP", "21");
  // Ours must change the line the system wrote rather than add one under another spelling.
  ASSERT_TRUE(ours.WriteString("OPTIONS", "isp", "22"));
  ASSERT_TRUE(ours.WriteString("Options", "新键", "值"));
  EXPECT_EQ(SystemRead("Options", "ISP"), "22");
  EXPECT_EQ(SystemRead("Options", "新键"), "值");
  SystemWrite("options", "Isp", "23");
  EXPECT_EQ(ours.ReadInteger("Options", "ISP", 0), 23);
  // One ISP line, not a second one under another spelling.
  EXPECT_EQ(ours.ReadSectionValues("Options").size(), 2u);
  // Deleting under a lower-case key removes the one ISP line for the system too.
  ASSERT_TRUE(ours.DeleteKey("Options", "isp"));
  EXPECT_EQ(SystemRead("Options", "ISP"), std::nullopt);
}

TEST_F(IniInterop, DeletesLikeTheSystem) {
  // [S] holds both a and A, and a second section [s] follows [T], so case-blind matching and
  // repeated names decide what each delete removes.
  const std::string text = "[S]\r\na=1\r\nA=2\r\nb=3\r\n[T]\r\nx=1\r\n[s]\r\nc=4\r\n";
  const std::vector<std::pair<std::string, std::string>> queries = {
      {"S", "a"}, {"S", "b"}, {"S", "c"}, {"T", "x"}};
  // Each edit done by us on one copy and by the system on another.
  struct Edit {
    const char* key;  // nullptr erases the section
  };
  // Each round deletes key a, then the whole section, named s, once in a system copy and once in
  // our copy, and compares all four reads.
  for (Edit edit : {Edit{"a"}, Edit{nullptr}}) {
    std::string name = edit.key ? "key" : "section";
    path = folder.File("system-" + name + ".ini");
    PutBytes(text);
    std::wstring wpath = ToWide(path);
    std::wstring wkey = edit.key ? ToWide(edit.key) : L"";
    // A null value deletes the key, and a null key deletes the section.
    ASSERT_TRUE(WritePrivateProfileStringW(L"s", edit.key ? wkey.c_str() : nullptr, nullptr,
                                           wpath.c_str()));
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, wpath.c_str());
    std::vector<std::optional<std::string>> system;
    for (const auto& [section, key] : queries) system.push_back(SystemRead(section, key));

    path = folder.File("ours-" + name + ".ini");
    PutBytes(text);
    IniFile mine({files, locks, codec}, path);
    ASSERT_TRUE(edit.key ? mine.DeleteKey("s", edit.key) : mine.EraseSection("s"));
    for (size_t i = 0; i < queries.size(); ++i)
      EXPECT_EQ(SystemRead(queries[i].first, queries[i].second), system[i])
          << name << " " << queries[i].first << "/" << queries[i].second;
  }
}

// Hand-written files that both readers must read alike.
TEST_F(IniInterop, ReadsHandWrittenFilesLikeTheSystem) {
  // Covers trimming, quoted values, a lone quote, values holding '=', an empty value, a line
  // without '=', a repeated key, a tab, a GBK key given as raw bytes, a repeated section and a
  // padded section name.
  const std::string body =
      "[Opt]\n"
      "  Spaced Key  =  spaced value  \n"
      "Double=\"quoted value\"\n"
      "Single='single value'\n"
      "Lone=\"\n"
      "Eq=a=b=c\n"
      "Empty=\n"
      "Bare\n"
      "Dup=first\n"
      "Dup=second\n"
      "Tab=a\tb\n"
      "\xC9\xCF\xCD\xF8=\xCA\xB1\xBC\xE4\n"  // GBK 上网=时间
      "[Opt]\n"
      "Later=hidden by the first [Opt]\n"
      "[  Padded  ]\n"
      "k=v\n";
  // The expected answer is always the system's, so agreement is tested rather than fixed values.
  const std::vector<std::pair<std::string, std::string>> queries = {
      {"Opt", "Spaced Key"}, {"Opt", "Double"}, {"Opt", "Single"}, {"Opt", "Lone"},
      {"Opt", "Eq"},         {"Opt", "Empty"},  {"Opt", "Bare"},   {"Opt", "Dup"},
      {"Opt", "Tab"},        {"opt", "上网"},   {"Opt", "Later"},  {"Padded", "k"},
  };
  // Each round rewrites the body with CRLF, LF or a lone CR as the line end.
  for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
    std::string text;
    for (char c : body) text += c == '\n' ? std::string(lineEnd) : std::string(1, c);
    // A new name each round: the system caches files by name and time.
    path = folder.File("hand" + std::to_string(std::strlen(lineEnd) + lineEnd[0]) + ".ini");
    IniFile hand({files, locks, codec}, path);
    PutBytes(text);
    for (const auto& [section, key] : queries) {
      auto system = SystemRead(section, key);
      // Both sides get the same sentinel, so a key missing for one must be missing for the other.
      EXPECT_EQ(hand.ReadString(section, key, "\x1missing"), system.value_or("\x1missing"))
          << section << "/" << key << " line end " << static_cast<int>(lineEnd[0])
          << std::strlen(lineEnd);
    }
  }
}

}  // namespace
}  // namespace tallyra::win32
