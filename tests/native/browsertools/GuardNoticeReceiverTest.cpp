/*
 * Tests how the receiver turns the guard's notices into counts and visited addresses. Notices with
 * tag 12 raise the blocked-ad or blocked-address count in the program settings and show it on its
 * label. Addresses are decoded from GBK and kept in the shared visited list.
 */
#include "tallyra/browsertools/GuardNoticeReceiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/posix/GbkCodec.h"
#include "tallyra/core/fakes/RecordingView.h"

namespace tallyra::browsertools {
namespace {

class ReceiverTest : public ::testing::Test {
 protected:
  GbkCodec codec;
  core::fakes::RecordingView view;
  core::LabelBoard labels{view};
  core::ProgramSettings settings;
  VisitedAddressList addresses;
  GuardNoticeReceiver receiver{codec, settings, labels, addresses};

  // Tag 12 and a closing NUL, as the guard sends them.
  bool Send(std::string_view text) { return receiver.Receive(12, std::string(text) + '\0'); }
};

TEST_F(ReceiverTest, CountsRiseAndShowOnTheLinkPage) {
  settings.blockedAds = 7;
  EXPECT_TRUE(Send("1"));
  EXPECT_TRUE(Send("1"));
  EXPECT_TRUE(Send("2"));
  // A notice under another tag is refused and changes nothing.
  EXPECT_FALSE(receiver.Receive(11, "1"));
  EXPECT_EQ(settings.blockedAds, 9);
  EXPECT_EQ(settings.blockedUrls, 1);
  EXPECT_EQ(view.labels[core::Label::BlockedAds], "9");
  EXPECT_EQ(view.labels[core::Label::BlockedUrls], "1");
  EXPECT_TRUE(addresses.Entries().empty());
}

TEST_F(ReceiverTest, VisitedAddressesAreDistinctIgnoringCaseAndKeptToTheirCapacity) {
  settings.maxUrl = 3;
  Send("http://a/");
  Send("HTTP://A/");
  Send("http://b/\xD6\xD0\xCE\xC4");  // GBK "中文"
  Send("http://c/");
  EXPECT_EQ(addresses.Entries(),
            (std::vector<std::string>{"http://a/", "http://b/中文", "http://c/"}));
  Send("http://d/");
  EXPECT_EQ(addresses.Entries().front(), "http://b/中文");

  settings.maxUrl = 1;  // lowered: one old entry goes per new address
  Send("http://e/");
  // After lowering, c and d stay: adding e removed only one entry.
  EXPECT_EQ(addresses.Entries(), (std::vector<std::string>{"http://c/", "http://d/", "http://e/"}));
  addresses.Remove("HTTP://D/");
  EXPECT_EQ(addresses.Entries(), (std::vector<std::string>{"http://c/", "http://e/"}));
  EXPECT_TRUE(view.log.empty());  // no label, no event line
}

}  // namespace
}  // namespace tallyra::browsertools
