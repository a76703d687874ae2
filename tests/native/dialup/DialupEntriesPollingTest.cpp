/*
 * Tests the polling thread of DialupEntries: each period it looks up every entry's connection,
 * hands changed states to the UI thread and reports each state once. The tests cover an empty
 * list, entries with connections of their own, re-reads that keep a connected entry, changes made
 * outside the program between polls, failed connection searches and their error texts, and
 * stopping or destroying while a change waits in the UI queue. SetUp makes two entries and sets
 * the period to 1, so PumpCycles and PumpUntil see results quickly.
 */
#include "tallyra/detector/DialupRule.h"
#include "tests/native/dialup/DialupFixture.h"

namespace tallyra::detector::dialup::test {
namespace {

class PollingTest : public DialupTest {
 protected:
  void SetUp() override {
    AddEntry("Work");
    AddEntry("Home");
    Create();
    entries->SetPollingPeriod(1);
  }
};

// With no entries the thread pauses until a list read brings some.
using EmptyListPollingTest = DialupTest;

TEST_F(EmptyListPollingTest, EntriesReadInLaterArePolledAtOnce) {
  Create();
  entries->SetPollingPeriod(1);
  // Started on an empty list; the sleep lets the thread reach its pause before the reload gives it
  // an entry.
  entries->SetPolling(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  AddEntry("Work");
  entries->ReloadEntryList();
  phonebook.Connect("Work");
  EXPECT_TRUE(PumpUntil([&] { return entries->Values().IsConnected(0); }));
}

TEST_F(PollingTest, AnEntryWithoutConnectionIsReportedDisconnectedOnce) {
  entries->SetPolling(true);
  EXPECT_TRUE(entries->Polling().Polling());
  PumpCycles(5);
  // Five cycles still give one report per entry, because an unchanged state is not reported again.
  ASSERT_EQ(ChangesOf(0).size(), 1u);
  EXPECT_EQ(ChangesOf(0)[0].state, 8193);
  EXPECT_EQ(ChangesOf(0)[0].error, 0u);
  EXPECT_EQ(ChangesOf(1).size(), 1u);
  EXPECT_EQ(entries->Values().State(0), 8193);
}

TEST_F(PollingTest, EachEntryReportsTheStateOfItsOwnConnection) {
  auto home = phonebook.Connect("Home", 8192);
  auto work = phonebook.Connect("Work", 14);
  entries->SetPolling(true);
  PumpCycles(2);
  // Work at state 14 is not connected, so ConnectedEntryIndex picks Home.
  EXPECT_EQ(ChangesOf(0).at(0).state, 14);
  EXPECT_EQ(ChangesOf(1).at(0).state, 8192);
  EXPECT_EQ(entries->Values().Connection(0), work);
  EXPECT_EQ(entries->Values().Connection(1), home);
  EXPECT_FALSE(entries->Values().IsConnected(0));
  EXPECT_TRUE(entries->Values().IsConnected(1));
  EXPECT_EQ(entries->ConnectedEntryIndex(), 1);
}

TEST_F(PollingTest, ReReadingTheListKeepsAConnectedEntryConnected) {
  phonebook.Connect("Home");
  entries->SetPolling(true);
  ASSERT_TRUE(PumpUntil([&] { return entries->Values().IsConnected(1); }));
  // Each re-read path must keep Home's state and handle, or the next poll would report it afresh.
  const std::pair<const char*, std::function<void()>> reReads[] = {
      {"ReloadEntryList", [&] { entries->ReloadEntryList(); }},
      {"OpenSystemEntryEditor", [&] { entries->OpenSystemEntryEditor(1); }},
      {"OpenSystemNewEntryDialog",
       [&] {
         AddEntry("Dsl");
         entries->OpenSystemNewEntryDialog();
       }},
  };
  for (const auto& [path, reRead] : reReads) {
    changes.clear();
    reRead();
    EXPECT_TRUE(entries->Values().IsConnected(1)) << path;
    EXPECT_EQ(entries->Values().State(1), 8192) << path;
    EXPECT_EQ(entries->ConnectedEntryIndex(), 1) << path;
    // The detector's rule built on the list sees Home online right after the re-read.
    EXPECT_TRUE(DialupRule(entries.get(), "Home").online) << path;
    PumpCycles(2);
    // Two cycles bring no change, so the re-read kept the state that polling compares with.
    EXPECT_TRUE(changes.empty()) << path;
    EXPECT_TRUE(entries->Values().IsConnected(1)) << path;
  }
}

TEST_F(PollingTest, ChangesMadeJustBeforeAReReadAreStillReported) {
  auto home = phonebook.Connect("Home");
  entries->SetPolling(true);
  ASSERT_TRUE(PumpUntil([&] { return entries->Values().IsConnected(1); }));
  changes.clear();
  // Made outside this program, and the list re-read before polling saw them.
  phonebook.Drop(home);
  phonebook.Connect("Work");
  AddEntry("Dsl");
  phonebook.Connect("Dsl");
  // The re-read comes after all four outside changes, before polling has seen any of them.
  entries->OpenSystemNewEntryDialog();
  PumpCycles(3);
  auto statesOf = [&](int index) {
    std::vector<std::int32_t> states;
    for (const auto& change : ChangesOf(index)) states.push_back(change.state);
    return states;
  };
  // The new entry Dsl is at index 2 and is reported connected like Work.
  EXPECT_EQ(statesOf(0), std::vector<std::int32_t>{8192});
  EXPECT_EQ(statesOf(1), std::vector<std::int32_t>{8193});
  EXPECT_EQ(statesOf(2), std::vector<std::int32_t>{8192});
  EXPECT_TRUE(entries->Values().IsConnected(0));
  EXPECT_FALSE(entries->Values().IsConnected(1));
  EXPECT_TRUE(entries->Values().IsConnected(2));
}

TEST_F(PollingTest, AFailedConnectionSearchCostsOneCycleOnly) {
  phonebook.Connect("Work");
  // One failed search costs a cycle; the next finds Work, and it is reported once.
  phonebook.Fail(Op::EnumConnections, 603, 1);
  entries->SetPolling(true);
  ASSERT_TRUE(PumpUntil([&] { return entries->Values().IsConnected(0); }));
  EXPECT_EQ(ChangesOf(0).size(), 1u);
}

TEST_F(PollingTest, TheConnectionSearchErrorsCarryNoClassPrefix) {
  phonebook.SetErrorText(610, "The buffer is invalid.");
  entries->SetPolling(true);  // ReloadEntryList searches while polling is on
  // Each text carries the "RAS: " prefix; codes 8 and 603 give a symbolic name, while 610 uses the
  // text set above.
  const std::pair<RasError, const char*> cases[] = {
      {8, "RAS: ERROR_NOT_ENOUGH_MEMORY"},
      {603, "RAS: ERROR_BUFFER_TOO_SMALL"},
      {610, "RAS: The buffer is invalid."},
  };
  for (const auto& [code, text] : cases) {
    phonebook.Fail(Op::EnumConnections, code);
    EXPECT_EQ(ErrorOf([&] { entries->ReloadEntryList(); }), text);
  }
}

TEST_F(PollingTest, StoppingReportsUnknownForEveryEntryNotBeingDialled) {
  entries->SetPolling(true);
  PumpCycles(1);
  // Entry 1 is being dialled when polling stops, so only entry 0 is reported and reset.
  entries->Dialer().DialEntry(1);
  changes.clear();
  entries->SetPolling(false);
  EXPECT_FALSE(entries->Polling().Polling());
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].index, 0);
  EXPECT_EQ(changes[0].state, -1);
  EXPECT_EQ(ConnectionStateText(changes[0].state), "Unknown");
  EXPECT_EQ(entries->Values().State(0), -1);
  EXPECT_EQ(entries->Values().Connection(0), 0u);
  // The dialled entry keeps its handle.
  EXPECT_NE(entries->Values().Connection(1), 0u);
}

TEST_F(PollingTest, StoppingOrDestroyingWhileAChangeWaitsForTheUiThreadNeverBlocks) {
  phonebook.Connect("Work");
  entries->SetPolling(true);
  while (ui.queued.load() == 0) std::this_thread::yield();
  entries->SetPolling(false);  // the waiting change is dropped, the final report runs
  // The two changes are the final -1 reports for both entries; the dropped change never arrives.
  EXPECT_EQ(changes.size(), 2u);
  for (const auto& change : changes) EXPECT_EQ(change.state, -1);

  // Counted before the thread starts: its first change may be handed over
  // before this thread runs again.
  auto queued = ui.queued.load();
  // Restarted after the count was taken; the loop below waits for its first change to be queued.
  entries->SetPolling(true);
  while (ui.queued.load() == queued) std::this_thread::yield();
  changes.clear();
  entries.reset();  // destruction stops the thread without reporting
  // Runs anything still queued to show that no change was left behind.
  ui.RunPending();
  EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace tallyra::detector::dialup::test
