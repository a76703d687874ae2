#include "common/GuardNotice.h"

#include <gtest/gtest.h>

#include <string>

#include "common/Names.h"

namespace tallyra {
namespace {

using namespace std::string_literals;
using Kind = GuardNoticeKind;

TEST(GuardNoticeTest, OnlyTheGuardsTagAndItsThreeFormsWithinTheBytesSentAreNotices) {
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
  for (const Case& c : cases) {
    EXPECT_EQ(ReadGuardNotice(c.tag, c.bytes), c.expected) << c.tag << " " << c.bytes;
  }
}

TEST(GuardNoticeTest, ATextIsNeverReadPastTheBytesTheSenderGave) {
  // A sender claiming more than it gave is cut at the caller's count: the view
  // here is the whole buffer, and a missing NUL ends the text at its last byte.
  const char buffer[] = {'h', 't', 't', 'p', ':', '/', '/', 'a', 'b'};
  // The buffer holds 9 bytes, but the view covers only 8, so the trailing 'b' is not read.
  EXPECT_EQ(ReadGuardNotice(12, std::string_view(buffer, 8)),
            (GuardNotice{Kind::VisitedAddress, "http://a"}));
}

TEST(GuardNoticeTest, WhatTheGuardSendsIsReadAsTheNoticeItWrote) {
  // The last address carries bytes above 0x7F, which a round trip must keep unchanged.
  const GuardNotice notices[] = {
      {GuardNoticeKind::BlockedPopup, ""},
      {GuardNoticeKind::BlockedAddress, ""},
      {GuardNoticeKind::VisitedAddress, "http://a/"},
      {GuardNoticeKind::VisitedAddress, "HTTP://Example.org/\xD6\xD0"},
  };
  // The two blocked kinds are written as single digits with no text.
  EXPECT_EQ(GuardNoticeText(notices[0]), "1");
  EXPECT_EQ(GuardNoticeText(notices[1]), "2");
  for (const GuardNotice& notice : notices)
    EXPECT_EQ(ReadGuardNotice(names::kGuardNoticeTag, GuardNoticeText(notice)), notice)
        << GuardNoticeText(notice);
}

TEST(GuardNoticeTest, TheGuardReportsAsVisitsOnlyWhatTheReceiverTakesAsVisits) {
  // Only the two functions' agreement is checked, not which addresses are visits.
  for (std::string_view address :
       {"http://a", "HtTp://a", "http://", "https://a", "ftp://a", "http:/a", "", "1"}) {
    const auto read = ReadGuardNotice(names::kGuardNoticeTag, address);
    const bool takenAsVisit = read && read->kind == GuardNoticeKind::VisitedAddress;
    EXPECT_EQ(IsVisitedAddress(address), takenAsVisit) << address;
  }
}

}  // namespace
}  // namespace tallyra
