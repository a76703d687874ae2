#include "pagewarden/KeywordMatcher.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tallyra::pagewarden {
namespace {

// The plain scan the automaton replaces.
bool ScanMatches(const std::vector<std::string>& keywords, std::string_view text) {
  for (const auto& k : keywords)
    if (!k.empty() && text.find(k) != std::string_view::npos) return true;
  return false;
}

KeywordMatcher Build(const std::vector<std::string>& keywords) {
  return KeywordMatcher(std::vector<std::string_view>(keywords.begin(), keywords.end()));
}

struct MatchCase {
  const char* what;
  std::vector<std::string> keywords;
  std::string text;
  bool matches;
};

class KeywordMatcherCases : public ::testing::TestWithParam<MatchCase> {};

TEST_P(KeywordMatcherCases, AnswersLikeAPlainScan) {
  const auto& c = GetParam();
  EXPECT_EQ(Build(c.keywords).Matches(c.text), c.matches) << c.what;
  EXPECT_EQ(ScanMatches(c.keywords, c.text), c.matches) << c.what << " (the scan itself)";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeywordMatcherCases,
    ::testing::Values(
        MatchCase{"no keywords", {}, "http://a.com/", false},
        MatchCase{"only empty keywords", {"", ""}, "http://a.com/", false},
        MatchCase{"lower case keyword, capitals in the address", {"ads"}, "http://ADS.x/", false},
        MatchCase{"capital keyword, capitals in the address", {"ADS"}, "http://ADS.x/", true},
        MatchCase{"scheme is part of the address", {"http://a"}, "http://a.com/", true},
        MatchCase{"history keyword, the address itself", {"a.com/news"}, "http://a.com/news", true},
        MatchCase{"history keyword, a page below", {"a.com/news"}, "http://a.com/news/1.htm", true},
        MatchCase{"history keyword, a shorter address", {"a.com/news"}, "http://a.com/new", false},
        MatchCase{"keyword longer than the address", {"abcdef"}, "abc", false},
        MatchCase{"found only through a failure link", {"abcx", "bcd"}, "abcd", true},
        MatchCase{"a keyword ending inside a longer one's path", {"abcx", "bc"}, "abcq", true},
        MatchCase{"a keyword continuing a shorter one", {"ab", "abc", "abd"}, "xabq", true},
        MatchCase{"overlapping repeats", {"aab"}, "aaaaab", true},
        MatchCase{"at the very end", {"tail"}, "head-tail", true},
        MatchCase{"GBK bytes match exactly", {"\xB9\xE3\xB8\xE6"}, "x\xB9\xE3\xB8\xE6y", true},
        MatchCase{"a trailing byte alone is no match", {"\xB9\xE3\xB8\xE6"}, "\xB9\xE3\xB8", false},
        MatchCase{"many children at one node",
                  {"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "aZ"},
                  "--aZ--",
                  true},
        MatchCase{"many children, none taken",
                  {"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"},
                  "--a--b",
                  false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Random keyword sets over a small alphabet, so that prefixes, suffixes and
// overlaps are everywhere, against the plain scan.
TEST(KeywordMatcher, AgreesWithThePlainScanOnRandomSets) {
  std::mt19937 random(20240611);
  auto word = [&](int maxLength) {
    std::uniform_int_distribution<int> length(0, maxLength), letter(0, 3);
    std::string w(length(random), ' ');
    for (auto& c : w) c = "abc\xB0"[letter(random)];
    return w;
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> keywords;
    int count = std::uniform_int_distribution<int>(0, 30)(random);
    for (int i = 0; i < count; ++i) keywords.push_back(word(6));
    auto matcher = Build(keywords);
    for (int probe = 0; probe < 40; ++probe) {
      auto text = word(24);
      ASSERT_EQ(matcher.Matches(text), ScanMatches(keywords, text))
          << "round " << round << " text " << text;
    }
  }
}

TEST(KeywordMatcher, KeepsNoReferenceToTheKeywords) {
  auto keywords =
      std::make_unique<std::vector<std::string>>(std::vector<std::string>{"banner", "popup"});
  auto matcher = Build(*keywords);
  keywords.reset();
  EXPECT_TRUE(matcher.Matches("http://x/popup.js"));
  EXPECT_FALSE(matcher.Matches("http://x/index.htm"));
}

}  // namespace
}  // namespace tallyra::pagewarden
