#include "tests/native/dialup/DialupFixture.h"

namespace tallyra::dialup::test {
namespace {

class DialTest : public DialupTest {
 protected:
  void SetUp() override {
    AddEntry("Work");
    AddEntry("Home");
    Create();
  }
  // Reports a dial state the way the system does: from a thread of its own,
  // waiting until the UI thread has recorded it.
  void Fire(RasConnHandle handle, std::int32_t state, RasError error = 0) {
    auto before = changes.size();
    std::jthread system([&] { phonebook.FireDialState(handle, state, error); });
    ASSERT_TRUE(PumpUntil([&] { return changes.size() > before; }));
  }
};

TEST_F(DialTest, ADialReachingConnectedHandsTheEntryBackToPolling) {
  auto& rc = *control;
  rc.DialEntry(1);
  ASSERT_EQ(phonebook.DialCalls().size(), 1u);
  EXPECT_EQ(phonebook.DialCalls()[0].password, "secret");
  auto handle = rc.hRasConn(1);
  ASSERT_NE(handle, 0u);
  const auto* relay = rc.rasMonitor(1);
  ASSERT_NE(relay, nullptr);
  EXPECT_TRUE(rc.rasMonitorActive(1));

  Fire(handle, 0);
  Fire(handle, 14);
  EXPECT_EQ(rc.rasConnState(1), 14);
  EXPECT_FALSE(rc.IsConnecting(1));
  Fire(handle, 8192);
  EXPECT_EQ(changes,
            (std::vector<Change>{{relay, 1, 0, 0}, {relay, 1, 14, 0}, {relay, 1, 8192, 0}}));
  EXPECT_TRUE(rc.IsConnecting(1));
  EXPECT_EQ(rc.RASIndex(), 1);
  ASSERT_TRUE(PumpUntil([&] { return !rc.rasMonitorActive(1); }));

  // Polling now follows the entry: it sees the line drop.
  rc.SetRefreshRate(1);
  rc.SetMonitorConn(true);
  PumpCycles(2);
  changes.clear();
  phonebook.Drop(handle);
  ASSERT_TRUE(PumpUntil([&] { return !ChangesOf(1).empty(); }));
  EXPECT_EQ(ChangesOf(1)[0].state, 8193);
  EXPECT_NE(ChangesOf(1)[0].sender, relay);
  EXPECT_EQ(rc.RASIndex(), -1);
}

TEST_F(DialTest, DiallingAConnectedEntryChangesNothing) {
  auto& rc = *control;
  rc.DialEntry(0);
  Fire(rc.hRasConn(0), 8192);
  auto calls = phonebook.DialCalls().size();
  EXPECT_EQ(ErrorOf([&] { rc.DialEntry(0); }), "(TRASControl) Entry is already connected.");
  EXPECT_EQ(phonebook.DialCalls().size(), calls);
  EXPECT_TRUE(rc.IsConnecting(0));
}

TEST_F(DialTest, AFailedDialLeavesTheEntryHungUpBeforeRaising) {
  struct Case {
    RasError code;
    const char* expected;
  };
  const Case cases[] = {
      {633, "(TRASControl) Dial failed. The port is already in use."},
      {8, "(TRASControl) Dial failed. Not enough memory."},
  };
  phonebook.SetErrorText(633, "  The port is already in use.\r\n");
  for (const auto& c : cases) {
    changes.clear();
    phonebook.Fail(Op::Dial, c.code, 1);
    auto& rc = *control;
    int changesAtRaise = -1;
    try {
      rc.DialEntry(0);
    } catch (const ERASControlError& error) {
      EXPECT_EQ(std::string(error.what()), c.expected);
      changesAtRaise = static_cast<int>(changes.size());
    }
    EXPECT_EQ(changesAtRaise, 1);
    EXPECT_EQ(changes, (std::vector<Change>{{&rc, 0, 8193, 0}}));
    EXPECT_EQ(rc.rasConnState(0), 8193);
    EXPECT_EQ(rc.hRasConn(0), 0u);
    EXPECT_EQ(rc.rasMonitor(0), nullptr);
    // The handle the system gave for the failed dial is hung up too.
    EXPECT_EQ(phonebook.HangUpCalls().size(), phonebook.DialCalls().size());
    EXPECT_NE(phonebook.HangUpCalls().back(), 0u);
  }
}

TEST_F(DialTest, AFailedStoreBeforeTheDialIsReportedWithItsText) {
  phonebook.SetErrorText(616, "The phonebook could not be written.");
  phonebook.Fail(Op::SetDialParams, 616);
  EXPECT_EQ(ErrorOf([&] { control->DialEntry(0); }),
            "(TRASControl) Dial failed with message: The phonebook could not be written.");
  EXPECT_TRUE(phonebook.DialCalls().empty());
  EXPECT_EQ(changes, (std::vector<Change>{{control.get(), 0, 8193, 0}}));
  EXPECT_EQ(ErrorOf([&] { control->SetDialParams(0, false); }),
            "(TRASControl) SetDialParams failed: The phonebook could not be written.");
}

TEST_F(DialTest, HangingUpEndsTheConnectionOnceAndReportsFailures) {
  auto& rc = *control;
  rc.DialEntry(0);
  auto handle = rc.hRasConn(0);
  Fire(handle, 3);
  rc.HangupEntry(0);
  EXPECT_EQ(phonebook.HangUpCalls(), (std::vector<RasConnHandle>{handle}));
  EXPECT_EQ(changes.back(), (Change{&rc, 0, 8193, 0}));
  EXPECT_EQ(rc.hRasConn(0), 0u);
  EXPECT_EQ(rc.rasMonitor(0), nullptr);
  EXPECT_FALSE(rc.IsConnecting(0));

  // In state 8193 there is nothing to hang up.
  auto reported = changes.size();
  rc.HangupEntry(0);
  EXPECT_EQ(phonebook.HangUpCalls().size(), 1u);
  EXPECT_EQ(changes.size(), reported);

  // An entry nobody looked at yet has no handle.
  EXPECT_EQ(ErrorOf([&] { rc.HangupEntry(1); }), "(TRASControl) Hang up failed. Invalid handle.");
  phonebook.SetErrorText(668, "The connection dropped.\r\n");
  phonebook.Fail(Op::HangUp, 668, 1);
  EXPECT_EQ(ErrorOf([&] { rc.HangupEntry(1); }),
            "(TRASControl) Hang up failed. The connection dropped.");
}

TEST_F(DialTest, ThePasswordTheUserChoseNotToSaveSurvivesTheDial) {
  auto& rc = *control;
  rc.SetPassword(0, "typed");
  rc.SetDialParams(0, true);
  rc.RefreshRASEntry(0);  // a re-read finds no stored password
  EXPECT_EQ(rc.Password(0), "typed");
  EXPECT_FALSE(rc.HasPassword(0));
  rc.DialEntry(0);

  auto stores = phonebook.StoreCalls();
  ASSERT_EQ(stores.size(), 2u);
  EXPECT_TRUE(stores[1].removePassword);
  EXPECT_EQ(phonebook.DialCalls().at(0).password, "typed");
  EXPECT_EQ(phonebook.FindEntry("Work")->values.password, "");

  // Left alone, the choice is to keep the password.
  rc.DialEntry(1);
  EXPECT_FALSE(phonebook.StoreCalls().back().removePassword);
  EXPECT_EQ(phonebook.FindEntry("Home")->values.password, "secret");
}

TEST_F(DialTest, RefreshingAnEntryReReadsItAndReportsItsState) {
  auto& rc = *control;
  rc.SetUserName(0, "unsaved");
  rc.RefreshRASEntry(0);
  EXPECT_EQ(rc.UserName(0), "user-Work");
  EXPECT_EQ(changes, (std::vector<Change>{{&rc, 0, -1, 0}}));
}

TEST_F(DialTest, DestroyingWhileADialStateWaitsForTheUiThreadEndsCleanly) {
  control->DialEntry(0);
  auto handle = control->hRasConn(0);
  std::jthread system([&] { phonebook.FireDialState(handle, 2); });
  while (ui.queued.load() == 0) std::this_thread::yield();
  control.reset();  // the pending change is cancelled, not run
  system.join();
  EXPECT_TRUE(changes.empty());
  // A late callback of the system finds the control gone and does nothing.
  phonebook.FireDialState(handle, 8192);
  ui.RunPending();
  EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace tallyra::dialup::test
