#include "pagewarden/Blacklist.h"

#include <gtest/gtest.h>

#include "tests/native/pagewarden/FakeBlacklistFile.h"

namespace tallyra::pagewarden {
namespace {

using testing::FakeBlacklistFile;

TEST(ParseBlacklist, TakesEveryLineEndAndKeepsLinesAsWritten) {
  auto matcher = ParseBlacklist("crlf\r\nlf\ncr\rlast");
  for (const char* address : {"http://crlf/", "http://lf/", "http://cr/", "http://last/"})
    EXPECT_TRUE(matcher.Matches(address)) << address;
  // No trimming: a keyword with a blank is that keyword with its blank.
  EXPECT_FALSE(ParseBlacklist(" ads\r\n").Matches("http://ads.x/"));
  EXPECT_TRUE(ParseBlacklist(" ads\r\n").Matches("http://x/a ads"));
}

TEST(ParseBlacklist, EmptyLinesBlockNothing) {
  for (const char* file : {"\r\n", "\r\n\r\n", "\n\n", "\r\r", "ads\r\n\r\n", "\r\nads"}) {
    auto matcher = ParseBlacklist(file);
    EXPECT_FALSE(matcher.Matches("http://example.com/")) << ::testing::PrintToString(file);
  }
}

class BlacklistFixture : public ::testing::Test {
 protected:
  FakeBlacklistFile file;
  Blacklist blacklist{file, "C:\\Tallyra\\url.txt"};
};

TEST_F(BlacklistFixture, AnEditCountsAtTheNextMatchAndAnUnchangedFileIsNotReadAgain) {
  file.Write("C:\\Tallyra\\url.txt", "ads\r\n");
  EXPECT_TRUE(blacklist.Matches("http://ads.x/"));
  EXPECT_FALSE(blacklist.Matches("http://news.x/"));
  EXPECT_EQ(file.reads, 1);

  file.Write("C:\\Tallyra\\url.txt", "news\r\n");
  EXPECT_FALSE(blacklist.Matches("http://ads.x/"));
  EXPECT_TRUE(blacklist.Matches("http://news.x/"));
  EXPECT_EQ(file.reads, 2);
  EXPECT_EQ(file.opens, 4);
}

TEST_F(BlacklistFixture, AMissingFileIsAnEmptyListUntilItComesBack) {
  EXPECT_FALSE(blacklist.Matches("http://ads.x/"));
  file.Write("C:\\Tallyra\\url.txt", "ads\r\n");
  EXPECT_TRUE(blacklist.Matches("http://ads.x/"));
  file.Remove("C:\\Tallyra\\url.txt");
  EXPECT_FALSE(blacklist.Matches("http://ads.x/"));
  file.Write("C:\\Tallyra\\url.txt", "ads\r\n");
  EXPECT_TRUE(blacklist.Matches("http://ads.x/"));
}

TEST(Blacklist, WithoutAPathNothingIsRead) {
  FakeBlacklistFile file;
  Blacklist blacklist(file, "");
  EXPECT_FALSE(blacklist.Matches("http://ads.x/"));
  EXPECT_EQ(file.opens, 0);
}

}  // namespace
}  // namespace tallyra::pagewarden
