/*
 * Tests the dialling side of DialupEntries on the fixture's phonebook in memory. DialEntry stores
 * the entry's dial values and then dials; the system reports dial states from a thread of its own,
 * and the list passes them to the UI thread, where they land in changes and in Values. The tests
 * cover a dial that hands its entry to polling, a re-read during a dial, dials and hang-ups that
 * fail, the choice to keep or drop a password, and destruction while a change is still queued.
 * Every system callback needs the UI queue to be pumped before its change is visible.
 */
#include "tests/native/dialup/DialupFixture.h"

namespace tallyra::detector::dialup::test {
namespace {

// Two entries, Work at index 0 and Home at index 1, each with the fixture's default values.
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
    // Counted before the thread starts, so a change recorded before PumpUntil's first look is
    // still counted as new.
    auto before = changes.size();
    std::jthread system([&] { phonebook.FireDialState(handle, state, error); });
    // The jthread joins when Fire returns, so the callback has finished once the change has been
    // seen.
    ASSERT_TRUE(PumpUntil([&] { return changes.size() > before; }));
  }
};

TEST_F(DialTest, ADialReachingConnectedHandsTheEntryBackToPolling) {
  auto& list = *entries;
  list.Dialer().DialEntry(1);
  ASSERT_EQ(phonebook.DialCalls().size(), 1u);
  // Dialling takes the stored password from the phonebook, here the fixture's default.
  EXPECT_EQ(phonebook.DialCalls()[0].password, "secret");
  auto handle = list.Values().Connection(1);
  ASSERT_NE(handle, 0u);
  EXPECT_TRUE(list.Values().Dialling(1));

  Fire(handle, 0);
  Fire(handle, 14);
  EXPECT_EQ(list.Values().State(1), 14);
  // State 14 is not the connected state; only 8192 makes IsConnected true.
  EXPECT_FALSE(list.Values().IsConnected(1));
  Fire(handle, 8192);
  EXPECT_EQ(changes, (std::vector<Change>{{1, 0, 0}, {1, 14, 0}, {1, 8192, 0}}));
  EXPECT_TRUE(list.Values().IsConnected(1));
  EXPECT_EQ(list.ConnectedEntryIndex(), 1);
  // The dialling flag is cleared through the UI queue rather than at the same moment as the
  // change, hence the wait.
  ASSERT_TRUE(PumpUntil([&] { return !list.Values().Dialling(1); }));

  // Polling now follows the entry: it sees the line drop.
  list.SetPollingPeriod(1);
  list.SetPolling(true);
  // Two cycles let polling take over the entry's handle before changes is cleared and the line
  // dropped.
  PumpCycles(2);
  changes.clear();
  phonebook.Drop(handle);
  ASSERT_TRUE(PumpUntil([&] { return !ChangesOf(1).empty(); }));
  // Polling reports the drop as 8193 and the list no longer names a connected entry.
  EXPECT_EQ(ChangesOf(1)[0].state, 8193);
  EXPECT_EQ(list.ConnectedEntryIndex(), -1);
}

TEST_F(DialTest, ReReadingTheListWhileDiallingKeepsTheDial) {
  auto& list = *entries;
  list.Dialer().DialEntry(1);
  auto handle = list.Values().Connection(1);
  Fire(handle, 2);
  // With polling both off and on, the reload keeps the dial's handle, state and dialling flag.
  for (bool polling : {false, true}) {
    list.SetPolling(polling);
    list.ReloadEntryList();
    EXPECT_TRUE(list.Values().Dialling(1));
    EXPECT_EQ(list.Values().Connection(1), handle);
    EXPECT_EQ(list.Values().State(1), 2);
  }
  list.SetPolling(false);
  changes.clear();
  Fire(handle, 8192);
  // Only the new state is reported: the reloads caused no change of their own.
  EXPECT_EQ(changes, (std::vector<Change>{{1, 8192, 0}}));
  EXPECT_TRUE(list.Values().IsConnected(1));
}

TEST_F(DialTest, DiallingAConnectedEntryChangesNothing) {
  auto& list = *entries;
  list.Dialer().DialEntry(0);
  Fire(list.Values().Connection(0), 8192);
  auto calls = phonebook.DialCalls().size();
  // The check comes before any call to the phonebook, so the dial count stays the same.
  EXPECT_EQ(ErrorOf([&] { list.Dialer().DialEntry(0); }),
            "(TRASControl) Entry is already connected.");
  EXPECT_EQ(phonebook.DialCalls().size(), calls);
  EXPECT_TRUE(list.Values().IsConnected(0));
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
  // The leading spaces and trailing CR LF of this text do not appear in the expected message; code
  // 8 is given no text here and still has one.
  phonebook.SetErrorText(633, "  The port is already in use.\r\n");
  for (const auto& c : cases) {
    changes.clear();
    phonebook.Fail(Op::Dial, c.code, 1);
    auto& list = *entries;
    // Stays -1 if nothing is thrown, which makes the check below fail.
    int changesAtRaise = -1;
    try {
      list.Dialer().DialEntry(0);
    } catch (const DialupError& error) {
      EXPECT_EQ(std::string(error.what()), c.expected);
      changesAtRaise = static_cast<int>(changes.size());
    }
    // Exactly one change, the 8193 report, was delivered before the exception left DialEntry.
    EXPECT_EQ(changesAtRaise, 1);
    EXPECT_EQ(changes, (std::vector<Change>{{0, 8193, 0}}));
    EXPECT_EQ(list.Values().State(0), 8193);
    EXPECT_EQ(list.Values().Connection(0), 0u);
    EXPECT_FALSE(list.Values().Dialling(0));
    // The handle the system gave for the failed dial is hung up too.
    EXPECT_EQ(phonebook.HangUpCalls().size(), phonebook.DialCalls().size());
    EXPECT_NE(phonebook.HangUpCalls().back(), 0u);
  }
}

TEST_F(DialTest, ADialThatFailsOnTheWayIsReportedThenHungUp) {
  auto& list = *entries;
  list.Dialer().DialEntry(1);
  const auto handle = list.Values().Connection(1);
  Fire(handle, 0);
  {
    std::jthread system([&] { phonebook.FireDialState(handle, 14, 691); });
    // An error during the dial arrives as its own change and is followed by 8193 once the list has
    // hung up.
    ASSERT_TRUE(PumpUntil([&] { return list.Values().State(1) == 8193; }));
  }
  EXPECT_EQ(changes, (std::vector<Change>{{1, 0, 0}, {1, 14, 691}, {1, 8193, 0}}));
  // Only the failing dial's handle is hung up.
  EXPECT_EQ(phonebook.HangUpCalls(), std::vector<RasConnHandle>{handle});
  EXPECT_EQ(list.Values().Connection(1), 0u);
  EXPECT_FALSE(list.Values().Dialling(1));

  // Dialled again while its error is shown: the failed dial is hung up, the new one stays.
  list.Dialer().DialEntry(1);
  const auto failed = list.Values().Connection(1);
  // Runs while a change is being handled: at the change carrying an error it clears itself, so it
  // redials only once.
  duringChange = [&] {
    if (changes.back().error == 0) return;
    duringChange = nullptr;
    list.Dialer().DialEntry(1);
  };
  {
    std::jthread system([&] { phonebook.FireDialState(failed, 14, 691); });
    // The second hang-up is the failed dial's; the redial made while handling the error must not
    // be hung up with it.
    ASSERT_TRUE(PumpUntil([&] { return phonebook.HangUpCalls().size() == 2; }));
  }
  // Runs whatever is still queued, so the checks see the settled state.
  ui.RunPending();
  EXPECT_EQ(phonebook.HangUpCalls().back(), failed);
  EXPECT_NE(list.Values().Connection(1), failed);
  EXPECT_NE(list.Values().Connection(1), 0u);
  EXPECT_TRUE(list.Values().Dialling(1));
}

TEST_F(DialTest, AFailedStoreBeforeTheDialIsReportedWithItsText) {
  phonebook.SetErrorText(616, "The phonebook could not be written.");
  // No count is given, and the test expects both calls below to fail.
  phonebook.Fail(Op::SetEntryDialParams, 616);
  EXPECT_EQ(ErrorOf([&] { entries->Dialer().DialEntry(0); }),
            "(TRASControl) Dial failed with message: The phonebook could not be written.");
  EXPECT_TRUE(phonebook.DialCalls().empty());
  // The store failed before any dial, yet the entry is still reported as 8193.
  EXPECT_EQ(changes, (std::vector<Change>{{0, 8193, 0}}));
  EXPECT_EQ(ErrorOf([&] { entries->Dialer().StoreDialValues(0, false); }),
            "(TRASControl) SetDialParams failed: The phonebook could not be written.");
}

TEST_F(DialTest, HangingUpEndsTheConnectionOnceAndReportsFailures) {
  auto& list = *entries;
  list.Dialer().DialEntry(0);
  auto handle = list.Values().Connection(0);
  Fire(handle, 3);
  // Hanging up during a dial reports 8193, clears the handle and ends the dial.
  list.HangUpEntry(0);
  EXPECT_EQ(phonebook.HangUpCalls(), (std::vector<RasConnHandle>{handle}));
  EXPECT_EQ(changes.back(), (Change{0, 8193, 0}));
  EXPECT_EQ(list.Values().Connection(0), 0u);
  EXPECT_FALSE(list.Values().Dialling(0));
  EXPECT_FALSE(list.Values().IsConnected(0));

  // In state 8193 there is nothing to hang up.
  auto reported = changes.size();
  list.HangUpEntry(0);
  EXPECT_EQ(phonebook.HangUpCalls().size(), 1u);
  EXPECT_EQ(changes.size(), reported);

  // An entry nobody looked at yet has no handle.
  EXPECT_EQ(ErrorOf([&] { list.HangUpEntry(1); }), "(TRASControl) Hang up failed. Invalid handle.");
  phonebook.SetErrorText(668, "The connection dropped.\r\n");
  phonebook.Fail(Op::HangUp, 668, 1);
  EXPECT_EQ(ErrorOf([&] { list.HangUpEntry(1); }),
            "(TRASControl) Hang up failed. The connection dropped.");
}

TEST_F(DialTest, ThePasswordTheUserChoseNotToSaveSurvivesTheDial) {
  auto& list = *entries;
  list.Values().SetPassword(0, "typed");
  // The second argument is the remove-password choice; it is kept for the store that DialEntry
  // makes later.
  list.Dialer().StoreDialValues(0, true);
  // The re-read clears HasPassword but keeps the typed password in memory.
  list.Dialer().RereadEntry(0);  // a re-read finds no stored password
  EXPECT_EQ(list.Values().Password(0), "typed");
  EXPECT_FALSE(list.Values().HasPassword(0));
  list.Dialer().DialEntry(0);

  auto stores = phonebook.StoreCalls();
  ASSERT_EQ(stores.size(), 2u);
  // The second store, made by DialEntry, still removes the password, while the dial itself uses
  // the typed one.
  EXPECT_TRUE(stores[1].removePassword);
  EXPECT_EQ(phonebook.DialCalls().at(0).password, "typed");
  EXPECT_EQ(phonebook.FindEntry("Work")->values.password, "");

  // Left alone, the choice is to keep the password.
  list.Dialer().DialEntry(1);
  EXPECT_FALSE(phonebook.StoreCalls().back().removePassword);
  EXPECT_EQ(phonebook.FindEntry("Home")->values.password, "secret");
}

TEST_F(DialTest, RefreshingAnEntryReReadsItAndReportsItsState) {
  auto& list = *entries;
  list.Values().SetUserName(0, "unsaved");
  // The re-read drops the unsaved user name and reports state -1.
  list.Dialer().RereadEntry(0);
  EXPECT_EQ(list.Values().UserName(0), "user-Work");
  EXPECT_EQ(changes, (std::vector<Change>{{0, -1, 0}}));
}

TEST_F(DialTest, DestroyingWhileADialStateWaitsForTheUiThreadEndsCleanly) {
  entries->Dialer().DialEntry(0);
  auto handle = entries->Values().Connection(0);
  std::jthread system([&] { phonebook.FireDialState(handle, 2); });
  while (ui.queued.load() == 0) std::this_thread::yield();
  // Destroyed while the system thread's change waits in the UI queue.
  entries.reset();  // the pending change is cancelled, not run
  system.join();
  EXPECT_TRUE(changes.empty());
  // A late callback of the system finds the entries gone and does nothing.
  phonebook.FireDialState(handle, 8192);
  ui.RunPending();
  EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace tallyra::detector::dialup::test
