/*
 * Tests reading the entry list: the text of each connection state, loading entries in phonebook
 * order with their fields, list reads that fail, the index checks of indexed accessors, the field
 * widths the setters keep, the system dialogs, and the snapshot and projected address given to the
 * detector. Create builds the list and reports one list change straight away; ReloadEntryList and
 * both system dialogs re-read the phonebook and report another. The last test builds the list
 * through the factory the detector uses, on a phonebook of its own.
 */
#include <tuple>

#include "tallyra/detector/dialup/DialupEntriesFactory.h"

#include "tests/native/dialup/DialupFixture.h"

namespace tallyra::detector::dialup::test {
namespace {

TEST(StateTextTest, GivesTheTextOfEveryCodeAndNothingForOthers) {
  // Each known code maps to its text and -1 to "Unknown"; the codes just beyond each range (22,
  // 4100, 8194, -2) give an empty text.
  const std::pair<std::int32_t, const char*> cases[] = {
      {0, "Opening port"},
      {9, "Authentication: change password"},
      {14, "Authenticated"},
      {21, "Logging on network"},
      {4096, "Interactive"},
      {4097, "Retry Authentication"},
      {4099, "Password expired"},
      {8192, "Connected"},
      {8193, "Disconnected"},
      {-1, "Unknown"},
      {22, ""},
      {4100, ""},
      {8194, ""},
      {-2, ""},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(ConnectionStateText(code), text) << code;
}

TEST_F(DialupTest, ReadsEveryEntryInPhonebookOrder) {
  AddEntry("Work");
  // Home is stored with an empty password, so HasPassword(1) is false below.
  AddEntry("Home", "");
  auto& list = Create();

  EXPECT_EQ(listChanges, 1);
  EXPECT_EQ(list.EntryNames(), (std::vector<std::string>{"Work", "Home"}));
  EXPECT_EQ(list.Values().EntryName(0), "Work");
  EXPECT_EQ(list.Values().PhoneNumber(0), "555-Work");
  EXPECT_EQ(list.Values().UserName(0), "user-Work");
  EXPECT_EQ(list.Values().Password(0), "secret");
  EXPECT_EQ(list.Values().Domain(0), "WORK");
  EXPECT_TRUE(list.Values().HasPassword(0));
  EXPECT_FALSE(list.Values().HasPassword(1));
  EXPECT_EQ(list.Values().DeviceName(1), "Modem of Home");
  // Before polling or dialling, an entry has state -1 and no handle.
  EXPECT_EQ(list.Values().State(0), -1);
  EXPECT_EQ(list.Values().Connection(0), 0u);
  EXPECT_FALSE(list.Values().Dialling(0));
  EXPECT_EQ(list.ConnectedEntryIndex(), -1);
  EXPECT_FALSE(list.Polling().Polling());
  // Polling is off after Create, with a period of 1000.
  EXPECT_EQ(list.Polling().PollingPeriod(), 1000);
}

TEST_F(DialupTest, AnEmptyOrUnreadablePhonebookStillReportsTheListChange) {
  auto& list = Create();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(list.EntryNames().empty());
  EXPECT_EQ(listChanges, 1);

  AddEntry("Work");
  // A count of 1 makes only the next read fail: the list empties but still reports a change, and
  // the reload after it finds the entry.
  phonebook.Fail(Op::EnumEntries, 610, 1);
  list.ReloadEntryList();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(listChanges, 2);
  list.ReloadEntryList();
  EXPECT_EQ(list.Count(), 1);
}

TEST_F(DialupTest, ReadingTheListWhilePollingTakesTheDevicesFromTheConnection) {
  AddEntry("Work");
  AddEntry("Home");
  phonebook.Connect("Work");
  auto& list = Create();
  list.SetPolling(true);
  // The polling thread now waits to report the first entry and reads no more.
  while (ui.queued.load() == 0) std::this_thread::yield();
  // With polling on, the reload looks up connections itself, since the poll thread is blocked
  // handing over its first change.
  list.ReloadEntryList();

  EXPECT_EQ(list.Values().State(0), 8192);
  EXPECT_NE(list.Values().Connection(0), 0u);
  EXPECT_EQ(list.Values().DeviceName(0), "Modem of Work");
  EXPECT_EQ(list.Values().State(1), 8193);
  // While polling, device fields come from the connection, so Home, which has none, shows them
  // empty, though without polling it showed its modem.
  EXPECT_EQ(list.Values().DeviceName(1), "");
  EXPECT_EQ(list.Values().DeviceType(1), "");
}

TEST_F(DialupTest, EveryIndexedAccessChecksTheIndex) {
  AddEntry("Work");
  auto& list = Create();
  using Access = std::function<void(int)>;
  // These accessors report the bad index in parentheses; the plain group below reports it without.
  const Access parenthesised[] = {
      [&](int i) { list.Values().EntryName(i); },
      [&](int i) { list.Values().Password(i); },
      [&](int i) { list.Values().Connection(i); },
      [&](int i) { list.Values().Dialling(i); },
      [&](int i) { list.Values().IsConnected(i); },
      [&](int i) { list.Values().SetPhoneNumber(i, "1"); },
      [&](int i) { list.Values().SetDomain(i, "x"); },
      [&](int i) { list.Values().SetHasPassword(i, true); },
      [&](int i) { list.Dialer().DialEntry(i); },
      [&](int i) { list.HangUpEntry(i); },
  };
  for (const auto& access : parenthesised) {
    EXPECT_EQ(ErrorOf([&] { access(1); }), "(TRASControl) Index (1) out of bounds.");
    EXPECT_EQ(ErrorOf([&] { access(-1); }), "(TRASControl) Index (-1) out of bounds.");
  }
  const Access plain[] = {
      [&](int i) { list.Dialer().StoreDialValues(i, false); },
      [&](int i) { list.OpenSystemEntryEditor(i); },
      [&](int i) { list.Dialer().RereadEntry(i); },
  };
  for (const auto& access : plain) {
    EXPECT_EQ(ErrorOf([&] { access(1); }), "(TRASControl) Index 1 out of bounds.");
  }
  // None of the failed accesses reached the phonebook's store or dial.
  EXPECT_TRUE(phonebook.StoreCalls().empty());
  EXPECT_TRUE(phonebook.DialCalls().empty());
}

TEST_F(DialupTest, WritesAreLimitedToThePhonebookFieldWidths) {
  AddEntry("Work");
  auto& list = Create();
  auto& values = list.Values();
  using Setter = void (EntryValues::*)(int, const std::string&);
  using Getter = std::string (EntryValues::*)(int) const;
  const std::tuple<Setter, Getter, std::size_t, const char*> fields[] = {
      {&EntryValues::SetPhoneNumber, &EntryValues::PhoneNumber, 128, "PhoneNumber"},
      {&EntryValues::SetCallbackNumber, &EntryValues::CallbackNumber, 128, "CallbackNumber"},
      {&EntryValues::SetUserName, &EntryValues::UserName, 256, "UserName"},
      {&EntryValues::SetPassword, &EntryValues::Password, 256, "Password"},
      {&EntryValues::SetDomain, &EntryValues::Domain, 15, "Domain"},
  };
  for (const auto& [set, get, limit, name] : fields) {
    // A value of exactly the limit is accepted; one character more throws and leaves the old value
    // in place.
    std::string longest(limit, '7');
    (values.*set)(0, longest);
    EXPECT_EQ((values.*get)(0), longest);
    EXPECT_EQ(ErrorOf([&] { (values.*set)(0, longest + "7"); }),
              std::string("(TRASControl) Value assigned to ") + name + " is longer than " +
                  std::to_string(limit));
    EXPECT_EQ((values.*get)(0), longest);
  }
  // Characters, not bytes: 15 Chinese characters fit the domain.
  std::string chinese;
  // Fifteen characters take 45 bytes in UTF-8, so the limit is counted in characters.
  for (int i = 0; i < 15; ++i) chinese += "域";
  list.Values().SetDomain(0, chinese);
  EXPECT_EQ(list.Values().Domain(0), chinese);
  EXPECT_THROW(list.Values().SetDomain(0, chinese + "域"), DialupError);
  // Writes stay in memory until stored.
  EXPECT_TRUE(phonebook.StoreCalls().empty());
}

TEST_F(DialupTest, TheSystemDialogsReReadTheListOrReportTheirFailure) {
  AddEntry("Work");
  auto& list = Create();
  // Added after Create, so only the re-read done by the dialog finds it.
  AddEntry("Home");
  list.OpenSystemNewEntryDialog();
  EXPECT_EQ(list.Count(), 2);
  list.OpenSystemEntryEditor(1);
  // Create, the new-entry dialog and the editor make three list changes.
  EXPECT_EQ(listChanges, 3);

  phonebook.SetErrorText(668, "The connection was terminated.");
  // No count is given; both dialog calls below fail, and neither reports a list change.
  phonebook.Fail(Op::Dialogs, 668);
  EXPECT_EQ(ErrorOf([&] { list.OpenSystemNewEntryDialog(); }),
            "(TRASControl) OSAddEntry failed. The connection was terminated.");
  EXPECT_EQ(ErrorOf([&] { list.OpenSystemEntryEditor(0); }),
            "(TRASControl) OSEditEntry failed. The connection was terminated.");
  EXPECT_EQ(listChanges, 3);
}

TEST_F(DialupTest, GivesTheDetectorACopyOfTheEntriesAndTheProjectedAddress) {
  AddEntry("Work");
  AddEntry("Home");
  auto handle = phonebook.Connect("Home");
  phonebook.SetProjectedAddress(handle, "10.1.2.3");
  auto& list = Create();
  // No address is known until polling has found the connection.
  EXPECT_EQ(list.ProjectedIpAddress("Home"), std::nullopt);  // nobody looked yet

  list.SetPollingPeriod(1);
  list.SetPolling(true);
  ASSERT_TRUE(PumpUntil([&] { return list.Values().IsConnected(1); }));
  auto snapshot = list.SnapshotEntries();
  ASSERT_EQ(snapshot.size(), 2u);
  EXPECT_EQ(snapshot[1].entryName, "Home");
  EXPECT_EQ(snapshot[1].deviceName, "Modem of Home");
  EXPECT_TRUE(snapshot[1].connected);
  EXPECT_FALSE(snapshot[0].connected);
  EXPECT_EQ(list.ProjectedIpAddress("Home"), "10.1.2.3");
  // Work has no connection, so it has no address.
  EXPECT_EQ(list.ProjectedIpAddress("Work"), std::nullopt);
}

TEST_F(DialupTest, TheDetectorsFactoryMakesEntriesThatReportToItsObserver) {
  // A phonebook of its own, shared with the factory, rather than the fixture's.
  auto shared = std::make_shared<fakes::FakeRasPhonebook>();
  shared->AddEntry({{"Work", "1", "", "u", "p", ""}});
  auto made = MakeDialupEntriesFactory(shared, ui)(*this);
  EXPECT_EQ(listChanges, 1);
  auto& list = dynamic_cast<DialupEntries&>(*made);
  list.Dialer().DialEntry(0);
  list.HangUpEntry(0);
  // The dial's state was never fired, so the hang-up's 8193 is the only change reported.
  EXPECT_EQ(changes, (std::vector<Change>{{0, 8193, 0}}));
}

}  // namespace
}  // namespace tallyra::detector::dialup::test
