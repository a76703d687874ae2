#include <tuple>

#include "tallyra/detector/dialup/DialupEntriesFactory.h"

#include "tests/native/dialup/DialupFixture.h"

namespace tallyra::detector::dialup::test {
namespace {

TEST(StateTextTest, GivesTheTextOfEveryCodeAndNothingForOthers) {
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
  for (const auto& [code, text] : cases) EXPECT_EQ(DialupEntries::StateText(code), text) << code;
}

TEST_F(DialupTest, ReadsEveryEntryInPhonebookOrder) {
  AddEntry("Work");
  AddEntry("Home", "");
  auto& list = Create();

  EXPECT_EQ(listChanges, 1);
  EXPECT_EQ(list.EntryNames(), (std::vector<std::string>{"Work", "Home"}));
  EXPECT_EQ(list.EntryName(0), "Work");
  EXPECT_EQ(list.PhoneNumber(0), "555-Work");
  EXPECT_EQ(list.UserName(0), "user-Work");
  EXPECT_EQ(list.Password(0), "secret");
  EXPECT_EQ(list.Domain(0), "WORK");
  EXPECT_TRUE(list.HasPassword(0));
  EXPECT_FALSE(list.HasPassword(1));
  EXPECT_EQ(list.DeviceName(1), "Modem of Home");
  EXPECT_EQ(list.State(0), -1);
  EXPECT_EQ(list.Connection(0), 0u);
  EXPECT_EQ(list.DialRelay(0), nullptr);
  EXPECT_EQ(list.ConnectedEntryIndex(), -1);
  EXPECT_FALSE(list.Polling());
  EXPECT_EQ(list.PollingPeriod(), 1000);
}

TEST_F(DialupTest, AnEmptyOrUnreadablePhonebookStillReportsTheListChange) {
  auto& list = Create();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(list.EntryNames().empty());
  EXPECT_EQ(listChanges, 1);

  AddEntry("Work");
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
  list.ReloadEntryList();

  EXPECT_EQ(list.State(0), 8192);
  EXPECT_NE(list.Connection(0), 0u);
  EXPECT_EQ(list.DeviceName(0), "Modem of Work");
  EXPECT_EQ(list.State(1), 8193);
  EXPECT_EQ(list.DeviceName(1), "");
  EXPECT_EQ(list.DeviceType(1), "");
}

TEST_F(DialupTest, EveryIndexedAccessChecksTheIndex) {
  AddEntry("Work");
  auto& list = Create();
  using Access = std::function<void(int)>;
  const Access parenthesised[] = {
      [&](int i) { list.EntryName(i); },      [&](int i) { list.Password(i); },
      [&](int i) { list.Connection(i); },     [&](int i) { list.DialRelayActive(i); },
      [&](int i) { list.IsConnected(i); },    [&](int i) { list.SetPhoneNumber(i, "1"); },
      [&](int i) { list.SetDomain(i, "x"); }, [&](int i) { list.SetHasPassword(i, true); },
      [&](int i) { list.DialEntry(i); },      [&](int i) { list.HangUpEntry(i); },
  };
  for (const auto& access : parenthesised) {
    EXPECT_EQ(ErrorOf([&] { access(1); }), "(TRASControl) Index (1) out of bounds.");
    EXPECT_EQ(ErrorOf([&] { access(-1); }), "(TRASControl) Index (-1) out of bounds.");
  }
  const Access plain[] = {
      [&](int i) { list.StoreDialValues(i, false); },
      [&](int i) { list.OpenSystemEntryEditor(i); },
      [&](int i) { list.RereadEntry(i); },
  };
  for (const auto& access : plain) {
    EXPECT_EQ(ErrorOf([&] { access(1); }), "(TRASControl) Index 1 out of bounds.");
  }
  EXPECT_TRUE(phonebook.StoreCalls().empty());
  EXPECT_TRUE(phonebook.DialCalls().empty());
}

TEST_F(DialupTest, WritesAreLimitedToThePhonebookFieldWidths) {
  AddEntry("Work");
  auto& list = Create();
  using Setter = void (DialupEntries::*)(int, const std::string&);
  using Getter = std::string (DialupEntries::*)(int) const;
  const std::tuple<Setter, Getter, std::size_t, const char*> fields[] = {
      {&DialupEntries::SetPhoneNumber, &DialupEntries::PhoneNumber, 128, "PhoneNumber"},
      {&DialupEntries::SetCallbackNumber, &DialupEntries::CallbackNumber, 128, "CallbackNumber"},
      {&DialupEntries::SetUserName, &DialupEntries::UserName, 256, "UserName"},
      {&DialupEntries::SetPassword, &DialupEntries::Password, 256, "Password"},
      {&DialupEntries::SetDomain, &DialupEntries::Domain, 15, "Domain"},
  };
  for (const auto& [set, get, limit, name] : fields) {
    std::string longest(limit, '7');
    (list.*set)(0, longest);
    EXPECT_EQ((list.*get)(0), longest);
    EXPECT_EQ(ErrorOf([&] { (list.*set)(0, longest + "7"); }),
              std::string("(TRASControl) Value assigned to ") + name + " is longer than " +
                  std::to_string(limit));
    EXPECT_EQ((list.*get)(0), longest);
  }
  // Characters, not bytes: 15 Chinese characters fit the domain.
  std::string chinese;
  for (int i = 0; i < 15; ++i) chinese += "域";
  list.SetDomain(0, chinese);
  EXPECT_EQ(list.Domain(0), chinese);
  EXPECT_THROW(list.SetDomain(0, chinese + "域"), DialupError);
  // Writes stay in memory until stored.
  EXPECT_TRUE(phonebook.StoreCalls().empty());
}

TEST_F(DialupTest, TheSystemDialogsReReadTheListOrReportTheirFailure) {
  AddEntry("Work");
  auto& list = Create();
  AddEntry("Home");
  list.OpenSystemNewEntryDialog();
  EXPECT_EQ(list.Count(), 2);
  list.OpenSystemEntryEditor(1);
  EXPECT_EQ(listChanges, 3);

  phonebook.SetErrorText(668, "The connection was terminated.");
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
  EXPECT_EQ(list.ProjectedIpAddress("Home"), std::nullopt);  // nobody looked yet

  list.SetPollingPeriod(1);
  list.SetPolling(true);
  ASSERT_TRUE(PumpUntil([&] { return list.IsConnected(1); }));
  auto snapshot = list.SnapshotEntries();
  ASSERT_EQ(snapshot.size(), 2u);
  EXPECT_EQ(snapshot[1].entryName, "Home");
  EXPECT_EQ(snapshot[1].deviceName, "Modem of Home");
  EXPECT_TRUE(snapshot[1].connected);
  EXPECT_FALSE(snapshot[0].connected);
  EXPECT_EQ(list.ProjectedIpAddress("Home"), "10.1.2.3");
  EXPECT_EQ(list.ProjectedIpAddress("Work"), std::nullopt);
}

TEST_F(DialupTest, TheDetectorsFactoryRaisesItsEventsWithThemselvesAsSender) {
  auto shared = std::make_shared<fakes::FakeRasPhonebook>();
  shared->AddEntry({{"Work", "1", "", "u", "p", ""}});
  std::vector<const DialupEntryList*> senders;
  DialupEntryEvents events;
  events.onEntryListChanged = [&](DialupEntryList& sender) { senders.push_back(&sender); };
  events.onEntryStateChanged = [&](DialupEntryList& sender, int index, int state, std::uint32_t) {
    senders.push_back(&sender);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(state, 8193);
  };
  auto source = MakeDialupEntriesFactory(shared, ui)(events);
  auto& list = dynamic_cast<DialupEntries&>(*source);
  list.DialEntry(0);
  list.HangUpEntry(0);
  EXPECT_EQ(senders, (std::vector<const DialupEntryList*>{source.get(), source.get()}));
}

}  // namespace
}  // namespace tallyra::detector::dialup::test
