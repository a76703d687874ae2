#include <tuple>

#include "tallyra/detector/dialup/DialupEntriesFactory.h"

#include "tests/native/dialup/DialupFixture.h"

namespace tallyra::dialup::test {
namespace {

TEST(StatusStringTest, GivesTheTextOfEveryCodeAndNothingForOthers) {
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
  for (const auto& [code, text] : cases) EXPECT_EQ(TRASControl::StatusString(code), text) << code;
}

TEST_F(DialupTest, ReadsEveryEntryInPhonebookOrder) {
  AddEntry("Work");
  AddEntry("Home", "");
  auto& rc = Create();

  EXPECT_EQ(listChanges, 1);
  EXPECT_EQ(rc.EntryNames(), (std::vector<std::string>{"Work", "Home"}));
  EXPECT_EQ(rc.EntryName(0), "Work");
  EXPECT_EQ(rc.PhoneNumber(0), "555-Work");
  EXPECT_EQ(rc.UserName(0), "user-Work");
  EXPECT_EQ(rc.Password(0), "secret");
  EXPECT_EQ(rc.Domain(0), "WORK");
  EXPECT_TRUE(rc.HasPassword(0));
  EXPECT_FALSE(rc.HasPassword(1));
  EXPECT_EQ(rc.DeviceName(1), "Modem of Home");
  EXPECT_EQ(rc.rasConnState(0), -1);
  EXPECT_EQ(rc.hRasConn(0), 0u);
  EXPECT_EQ(rc.rasMonitor(0), nullptr);
  EXPECT_EQ(rc.RASIndex(), -1);
  EXPECT_FALSE(rc.MonitorConn());
  EXPECT_EQ(rc.RefreshRate(), 1000);
}

TEST_F(DialupTest, AnEmptyOrUnreadablePhonebookStillReportsTheListChange) {
  auto& rc = Create();
  EXPECT_EQ(rc.Count(), 0);
  EXPECT_TRUE(rc.EntryNames().empty());
  EXPECT_EQ(listChanges, 1);

  AddEntry("Work");
  phonebook.Fail(Op::EnumEntries, 610, 1);
  rc.LoadRASEntryList();
  EXPECT_EQ(rc.Count(), 0);
  EXPECT_EQ(listChanges, 2);
  rc.LoadRASEntryList();
  EXPECT_EQ(rc.Count(), 1);
}

TEST_F(DialupTest, ReadingTheListWhilePollingTakesTheDevicesFromTheConnection) {
  AddEntry("Work");
  AddEntry("Home");
  phonebook.Connect("Work");
  auto& rc = Create();
  rc.SetMonitorConn(true);
  // The polling thread now waits to report the first entry and reads no more.
  while (ui.queued.load() == 0) std::this_thread::yield();
  rc.LoadRASEntryList();

  EXPECT_EQ(rc.rasConnState(0), 8192);
  EXPECT_NE(rc.hRasConn(0), 0u);
  EXPECT_EQ(rc.DeviceName(0), "Modem of Work");
  EXPECT_EQ(rc.rasConnState(1), 8193);
  EXPECT_EQ(rc.DeviceName(1), "");
  EXPECT_EQ(rc.DeviceType(1), "");
}

TEST_F(DialupTest, EveryIndexedAccessChecksTheIndex) {
  AddEntry("Work");
  auto& rc = Create();
  using Access = std::function<void(int)>;
  const Access parenthesised[] = {
      [&](int i) { rc.EntryName(i); },      [&](int i) { rc.Password(i); },
      [&](int i) { rc.hRasConn(i); },       [&](int i) { rc.rasMonitorActive(i); },
      [&](int i) { rc.IsConnecting(i); },   [&](int i) { rc.SetPhoneNumber(i, "1"); },
      [&](int i) { rc.SetDomain(i, "x"); }, [&](int i) { rc.SetHasPassword(i, true); },
      [&](int i) { rc.DialEntry(i); },      [&](int i) { rc.HangupEntry(i); },
  };
  for (const auto& access : parenthesised) {
    EXPECT_EQ(ErrorOf([&] { access(1); }), "(TRASControl) Index (1) out of bounds.");
    EXPECT_EQ(ErrorOf([&] { access(-1); }), "(TRASControl) Index (-1) out of bounds.");
  }
  const Access plain[] = {
      [&](int i) { rc.SetDialParams(i, false); },
      [&](int i) { rc.OSEditEntry(i); },
      [&](int i) { rc.RefreshRASEntry(i); },
  };
  for (const auto& access : plain) {
    EXPECT_EQ(ErrorOf([&] { access(1); }), "(TRASControl) Index 1 out of bounds.");
  }
  EXPECT_TRUE(phonebook.StoreCalls().empty());
  EXPECT_TRUE(phonebook.DialCalls().empty());
}

TEST_F(DialupTest, WritesAreLimitedToThePhonebookFieldWidths) {
  AddEntry("Work");
  auto& rc = Create();
  using Setter = void (TRASControl::*)(int, const std::string&);
  using Getter = std::string (TRASControl::*)(int) const;
  const std::tuple<Setter, Getter, std::size_t, const char*> fields[] = {
      {&TRASControl::SetPhoneNumber, &TRASControl::PhoneNumber, 128, "PhoneNumber"},
      {&TRASControl::SetCallbackNumber, &TRASControl::CallbackNumber, 128, "CallbackNumber"},
      {&TRASControl::SetUserName, &TRASControl::UserName, 256, "UserName"},
      {&TRASControl::SetPassword, &TRASControl::Password, 256, "Password"},
      {&TRASControl::SetDomain, &TRASControl::Domain, 15, "Domain"},
  };
  for (const auto& [set, get, limit, name] : fields) {
    std::string longest(limit, '7');
    (rc.*set)(0, longest);
    EXPECT_EQ((rc.*get)(0), longest);
    EXPECT_EQ(ErrorOf([&] { (rc.*set)(0, longest + "7"); }),
              std::string("(TRASControl) Value assigned to ") + name + " is longer than " +
                  std::to_string(limit));
    EXPECT_EQ((rc.*get)(0), longest);
  }
  // Characters, not bytes: 15 Chinese characters fit the domain.
  std::string chinese;
  for (int i = 0; i < 15; ++i) chinese += "域";
  rc.SetDomain(0, chinese);
  EXPECT_EQ(rc.Domain(0), chinese);
  EXPECT_THROW(rc.SetDomain(0, chinese + "域"), ERASControlError);
  // Writes stay in memory until stored.
  EXPECT_TRUE(phonebook.StoreCalls().empty());
}

TEST_F(DialupTest, TheSystemDialogsReReadTheListOrReportTheirFailure) {
  AddEntry("Work");
  auto& rc = Create();
  AddEntry("Home");
  rc.OSAddEntry();
  EXPECT_EQ(rc.Count(), 2);
  rc.OSEditEntry(1);
  EXPECT_EQ(listChanges, 3);

  phonebook.SetErrorText(668, "The connection was terminated.");
  phonebook.Fail(Op::Dialogs, 668);
  EXPECT_EQ(ErrorOf([&] { rc.OSAddEntry(); }),
            "(TRASControl) OSAddEntry failed. The connection was terminated.");
  EXPECT_EQ(ErrorOf([&] { rc.OSEditEntry(0); }),
            "(TRASControl) OSEditEntry failed. The connection was terminated.");
  EXPECT_EQ(listChanges, 3);
}

TEST_F(DialupTest, GivesTheDetectorACopyOfTheEntriesAndTheProjectedAddress) {
  AddEntry("Work");
  AddEntry("Home");
  auto handle = phonebook.Connect("Home");
  phonebook.SetProjectedAddress(handle, "10.1.2.3");
  auto& rc = Create();
  EXPECT_EQ(rc.ProjectedIpAddress("Home"), std::nullopt);  // nobody looked yet

  rc.SetRefreshRate(1);
  rc.SetMonitorConn(true);
  ASSERT_TRUE(PumpUntil([&] { return rc.IsConnecting(1); }));
  auto entries = rc.EntrySnapshot();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].entryName, "Home");
  EXPECT_EQ(entries[1].deviceName, "Modem of Home");
  EXPECT_TRUE(entries[1].isConnecting);
  EXPECT_FALSE(entries[0].isConnecting);
  EXPECT_EQ(rc.ProjectedIpAddress("Home"), "10.1.2.3");
  EXPECT_EQ(rc.ProjectedIpAddress("Work"), std::nullopt);
}

TEST_F(DialupTest, TheDetectorsFactoryRaisesItsEventsWithTheControlAsSender) {
  auto shared = std::make_shared<fakes::FakeRasPhonebook>();
  shared->AddEntry({{"Work", "1", "", "u", "p", ""}});
  std::vector<const DialupEntrySource*> senders;
  DialupEvents events;
  events.onLinkListChange = [&](DialupEntrySource& sender) { senders.push_back(&sender); };
  events.onConnecting = [&](DialupEntrySource& sender, int index, int state, std::uint32_t) {
    senders.push_back(&sender);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(state, 8193);
  };
  auto source = MakeDialupControlFactory(shared, ui)(events);
  auto& rc = dynamic_cast<TRASControl&>(*source);
  rc.DialEntry(0);
  rc.HangupEntry(0);
  EXPECT_EQ(senders, (std::vector<const DialupEntrySource*>{source.get(), source.get()}));
}

}  // namespace
}  // namespace tallyra::dialup::test
