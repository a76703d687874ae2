#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/posix/GbkCodec.h"
#include "tallyra/browsertools/GuardNotice.h"
#include "tallyra/browsertools/GuardNoticeReceiver.h"
#include "tallyra/core/fakes/RecordingView.h"

namespace tallyra::browsertools {
namespace {

using namespace std::string_literals;
using Kind = GuardNoticeKind;

TEST(GuardNoticeTest, OnlyTheGuardsTagAndItsThreeFormsWithinTheBytesSentAreNotices) {
  // Seven bytes of prefix plus the rest make exactly kMaxGuardNoticeBytes, the most accepted; one
  // byte more is refused.
  const std::string longest = "http://" + std::string(kMaxGuardNoticeBytes - 7, 'a');
  struct Case {
    std::uintptr_t tag;
    std::string bytes;
    std::optional<GuardNotice> expected;
  } cases[] = {
      {12, "1\0"s, GuardNotice{Kind::BlockedPopup, ""}},
      {12, "2"s, GuardNotice{Kind::BlockedAddress, ""}},  // no NUL: the bytes sent end it
      {12, "1\0http://x\0"s, GuardNotice{Kind::BlockedPopup, ""}},
      {12, "HtTp://Example.org/a?b=1\0junk"s,
       GuardNotice{Kind::VisitedAddress, "HtTp://Example.org/a?b=1"}},
      {12, "http://a"s, GuardNotice{Kind::VisitedAddress, "http://a"}},
      {12, longest, GuardNotice{Kind::VisitedAddress, longest}},
      {12, longest + "a", std::nullopt},
      {13, "1\0"s, std::nullopt},
      {0, "http://a\0"s, std::nullopt},
      {12, ""s, std::nullopt},            // cbData 0
      {12, "\0http://a"s, std::nullopt},  // empty text
      {12, "12"s, std::nullopt},
      {12, "https://a"s, std::nullopt},
      {12, "file:///c:/x"s, std::nullopt},
      {12, "http:/"s, std::nullopt},
      {12, "http://a\r\nb"s, std::nullopt},
      {12, "http://a\tb"s, std::nullopt},
  };
  // Nothing past the first NUL is read, so a second text or junk is ignored. Refused are other
  // tags, an empty text or one that starts with NUL, other short texts, other schemes, a cut-off
  // prefix, and control characters such as CR, LF or tab.
  for (const Case& c : cases) {
    EXPECT_EQ(ReadGuardNotice(c.tag, c.bytes), c.expected) << c.tag << " " << c.bytes;
  }
}

TEST(GuardNoticeTest, ATextIsNeverReadPastTheBytesTheSenderGave) {
  // A sender claiming more than it gave is cut at the caller's count: the view
  // here is the whole buffer, and a missing NUL ends the text at its last byte.
  const char buffer[] = {'h', 't', 't', 'p', ':', '/', '/', 'a', 'b'};
  // The ninth byte, 'b', lies outside the view and never reaches the text.
  EXPECT_EQ(ReadGuardNotice(12, std::string_view(buffer, 8)),
            (GuardNotice{Kind::VisitedAddress, "http://a"}));
}

class ReceiverTest : public ::testing::Test {
 protected:
  GbkCodec codec;
  core::fakes::RecordingView view;
  core::LabelBoard labels{view};
  core::ProgramSettings settings;
  VisitedAddressList addresses;
  GuardNoticeReceiver receiver{codec, settings, labels, addresses};

  // Each text goes out under tag 12 and closes with a NUL.
  bool Send(std::string_view text) { return receiver.Receive(12, std::string(text) + '\0'); }
};

TEST_F(ReceiverTest, CountsRiseAndShowOnTheLinkPage) {
  settings.blockedAds = 7;
  EXPECT_TRUE(Send("1"));
  EXPECT_TRUE(Send("1"));
  EXPECT_TRUE(Send("2"));
  // Tag 11 is refused.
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
  // After the capacity is lowered to 1, adding e drops one entry and leaves c and d.
  EXPECT_EQ(addresses.Entries(), (std::vector<std::string>{"http://c/", "http://d/", "http://e/"}));
  addresses.Remove("HTTP://D/");
  EXPECT_EQ(addresses.Entries(), (std::vector<std::string>{"http://c/", "http://e/"}));
  EXPECT_TRUE(view.log.empty());  // no label, no event line
}

}  // namespace
}  // namespace tallyra::browsertools
