/*
 * Checks DialupRule on a fake entry list. The connected entry gives the link's name, projected
 * address and device, and a known connection is not read again. A list with no connected entry
 * forgets the name.
 */
#include "tallyra/detector/DialupRule.h"

#include <gtest/gtest.h>

#include "tallyra/detector/fakes/FakeDialupEntryList.h"

namespace tallyra::detector {
namespace {

class DialupRuleTest : public ::testing::Test {
 protected:
  fakes::FakeDialupEntryList entries;
};

TEST_F(DialupRuleTest, ConnectedEntryAfterADisconnectedOneGivesTheLink) {
  entries.SetEntries({{"Office", "Modem A", false}, {"ADSL", "WAN Miniport (PPPOE)", true}});
  entries.SetProjection("ADSL", "58.40.1.2");
  // The disconnected entry before it is skipped.
  Verdict verdict = DialupRule(&entries, "ADSL");
  EXPECT_TRUE(verdict.online);
  EXPECT_EQ(verdict.update.connectedEntryName, "ADSL");
  EXPECT_EQ(verdict.update.ipAddress, "58.40.1.2");
  EXPECT_EQ(verdict.update.adapterDescription, "WAN Miniport (PPPOE)");
}

TEST_F(DialupRuleTest, AKnownConnectionIsNotReadAgain) {
  entries.SetEntries({{"ADSL", "WAN Miniport (PPPOE)", true}});
  entries.SetProjection("ADSL", "58.40.1.2");
  Verdict verdict = DialupRule(&entries, "ADSL");
  EXPECT_TRUE(verdict.online);
  // The name matches the one passed in, so the projection is not read and the address stays unset.
  EXPECT_EQ(entries.projectionReads, 0);
  EXPECT_FALSE(verdict.update.ipAddress);
}

TEST_F(DialupRuleTest, UnreadableProjectionIsOnlineWithoutTexts) {
  entries.SetEntries({{"ADSL", "WAN Miniport (PPPOE)", true}});
  // No projection is set for ADSL, yet the connected entry alone makes the verdict online.
  Verdict verdict = DialupRule(&entries, "");
  EXPECT_TRUE(verdict.online);
  EXPECT_FALSE(verdict.update.ipAddress);
  EXPECT_FALSE(verdict.update.connectedEntryName);
}

TEST_F(DialupRuleTest, NoConnectedEntryIsOfflineAndForgetsTheName) {
  entries.SetEntries({{"Office", "Modem A", false}});
  Verdict verdict = DialupRule(&entries, "Office");
  EXPECT_FALSE(verdict.online);
  // The name is set to an empty string rather than left unset.
  EXPECT_EQ(verdict.update.connectedEntryName, "");
  EXPECT_FALSE(DialupRule(nullptr, "").online);
}

}  // namespace
}  // namespace tallyra::detector
