#include "tallyra/detector/DialupRule.h"

#include <gtest/gtest.h>

#include "tallyra/detector/fakes/FakeDialupEntryList.h"

namespace tallyra {
namespace {

class DialupRuleTest : public ::testing::Test {
 protected:
  fakes::FakeDialupControl control;
};

TEST_F(DialupRuleTest, ConnectedEntryAfterADisconnectedOneGivesTheLink) {
  control.SetEntries({{"Office", "Modem A", false}, {"ADSL", "WAN Miniport (PPPOE)", true}});
  control.SetProjection("ADSL", "58.40.1.2");
  Verdict verdict = DialupRule(&control, "ADSL");
  EXPECT_TRUE(verdict.online);
  EXPECT_EQ(verdict.update.connectName, "ADSL");
  EXPECT_EQ(verdict.update.ipAddress, "58.40.1.2");
  EXPECT_EQ(verdict.update.adapterDescription, "WAN Miniport (PPPOE)");
}

TEST_F(DialupRuleTest, AKnownConnectionIsNotReadAgain) {
  control.SetEntries({{"ADSL", "WAN Miniport (PPPOE)", true}});
  control.SetProjection("ADSL", "58.40.1.2");
  Verdict verdict = DialupRule(&control, "ADSL");
  EXPECT_TRUE(verdict.online);
  EXPECT_EQ(control.projectionReads, 0);
  EXPECT_FALSE(verdict.update.ipAddress);
}

TEST_F(DialupRuleTest, UnreadableProjectionIsOnlineWithoutTexts) {
  control.SetEntries({{"ADSL", "WAN Miniport (PPPOE)", true}});
  Verdict verdict = DialupRule(&control, "");
  EXPECT_TRUE(verdict.online);
  EXPECT_FALSE(verdict.update.ipAddress);
  EXPECT_FALSE(verdict.update.connectName);
}

TEST_F(DialupRuleTest, NoConnectedEntryIsOfflineAndForgetsTheName) {
  control.SetEntries({{"Office", "Modem A", false}});
  Verdict verdict = DialupRule(&control, "Office");
  EXPECT_FALSE(verdict.online);
  EXPECT_EQ(verdict.update.connectName, "");
  EXPECT_FALSE(DialupRule(nullptr, "").online);
}

}  // namespace
}  // namespace tallyra
