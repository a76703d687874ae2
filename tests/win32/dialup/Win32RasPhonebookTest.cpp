// The Win32 binding against the rasapi32.dll test double beside this program.
#include <gtest/gtest.h>
#include <windows.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "common/fakes/FakeUiThread.h"
#include "tallyra/detector/dialup/DialupEntries.h"
#include "tallyra/detector/dialup/win32/Win32RasPhonebook.h"

namespace tallyra::detector::dialup::win32 {
namespace {

// Each test writes its script to one temporary file whose path is set in TALLYRA_RAS_SCRIPT, and
// TearDown deletes the file.
class Win32RasPhonebookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    scriptPath_ = std::wstring(folder) + L"tallyra-rasdouble.txt";
    SetEnvironmentVariableW(L"TALLYRA_RAS_SCRIPT", scriptPath_.c_str());
    auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Every script begins with a reset line that carries the running test's name.
    reset_ = std::string("reset|") + test->name() + "\n";
  }
  void TearDown() override { DeleteFileW(scriptPath_.c_str()); }

  // Truncates on each call, so a later Script replaces the whole script and the reset line always
  // comes first.
  void Script(const std::string& lines) {
    std::ofstream(std::filesystem::path(scriptPath_), std::ios::binary | std::ios::trunc)
        << reset_ << lines;
  }

  // Three entries and one error text. The tests read an entry's fields back as name, phone, user,
  // password, domain, device type, device name, and whether the password is kept.
  static constexpr const char* kEntries =
      "entry|Work|5551234|alice|secret|WORK|modem|Fake Modem|1\n"
      "entry|拨号连接|16300|bob|pw|HOME|isdn|ISDN Adapter|0\n"
      "entry|Spare|1|u|p|D|modem|M|1\n"
      "error|691|Access was denied because the user name and/or password was invalid.\n";

  std::wstring scriptPath_;
  std::string reset_;
  Win32RasPhonebook phonebook_;
};

TEST_F(Win32RasPhonebookTest, ListsTheEntriesAndReadsTheirValues) {
  Script(kEntries);
  std::vector<std::string> names;
  // Zero is success.
  ASSERT_EQ(phonebook_.EnumEntries(names), 0u);  // three entries: the buffer grows on 603
  EXPECT_EQ(names, (std::vector<std::string>{"Work", "拨号连接", "Spare"}));

  RasDialValues values;
  values.entryName = "拨号连接";
  bool hasPassword = true;
  // hasPassword starts true, so reading false proves the call wrote it.
  ASSERT_EQ(phonebook_.GetEntryDialParams(values, hasPassword), 0u);
  EXPECT_EQ(values.userName, "bob");
  EXPECT_EQ(values.domain, "HOME");
  // The second entry does not keep its password, so none is returned even though the script holds
  // one.
  EXPECT_EQ(values.password, "");
  EXPECT_FALSE(hasPassword);

  RasEntryProperties properties;
  ASSERT_EQ(phonebook_.GetEntryProperties("拨号连接", properties), 0u);
  EXPECT_EQ(properties.localPhoneNumber, "16300");
  EXPECT_EQ(properties.deviceType, "isdn");
  EXPECT_EQ(properties.deviceName, "ISDN Adapter");
  // An unknown entry gives 623, the value of ERROR_CANNOT_FIND_PHONEBOOK_ENTRY, which the double
  // returns.
  EXPECT_EQ(phonebook_.GetEntryProperties("Nobody", properties), 623u);

  EXPECT_EQ(phonebook_.ErrorString(691),
            "Access was denied because the user name and/or password was invalid.");
  // A code without a scripted text yields an empty string.
  EXPECT_EQ(phonebook_.ErrorString(12345), "");
}

TEST_F(Win32RasPhonebookTest, DialsHangsUpAndReadsTheProjection) {
  // The dial line gives the states to step through, the final error, and the address used once
  // connected.
  Script(std::string(kEntries) + "dial|Work|0,5,14,8192|0|10.0.0.7\n");
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::int32_t> states;
  RasDialValues values{"Work", "", "", "alice", "secret", "WORK"};
  RasConnHandle handle = 0;
  ASSERT_EQ(phonebook_.Dial(
                values,
                [&](RasConnHandle, std::int32_t state, RasError) {
                  std::lock_guard lock(mutex);
                  states.push_back(state);
                  changed.notify_all();
                },
                handle),
            0u);
  ASSERT_NE(handle, 0u);
  {
    std::unique_lock lock(mutex);
    // 8192 is RASCS_Connected, the last planned state; the wait is limited to 10 s.
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10),
                                 [&] { return !states.empty() && states.back() == 8192; }));
  }
  EXPECT_EQ(states, (std::vector<std::int32_t>{0, 5, 14, 8192}));

  std::vector<RasConnectionRecord> connections;
  ASSERT_EQ(phonebook_.EnumConnections(connections), 0u);
  ASSERT_EQ(connections.size(), 1u);
  EXPECT_EQ(connections[0].handle, handle);
  EXPECT_EQ(connections[0].entryName, "Work");
  RasConnectionStatus status;
  ASSERT_EQ(phonebook_.GetConnectStatus(handle, status), 0u);
  EXPECT_EQ(status.state, 8192);
  EXPECT_EQ(status.deviceName, "Fake Modem");
  std::string address;
  ASSERT_EQ(phonebook_.GetProjectedIpAddress(handle, address), 0u);
  EXPECT_EQ(address, "10.0.0.7");

  // The second hang-up finds no connection and returns 6, which is ERROR_INVALID_HANDLE.
  EXPECT_EQ(phonebook_.HangUp(handle), 0u);
  EXPECT_EQ(phonebook_.HangUp(handle), 6u);
  ASSERT_EQ(phonebook_.EnumConnections(connections), 0u);
  EXPECT_TRUE(connections.empty());
}

// Runs DialupEntries over the same phonebook and, as its observer, records each state change it
// reports.
class Win32DialupEntriesTest : public Win32RasPhonebookTest, public DialupEntryObserver {
 protected:
  struct Change {
    int index;
    std::int32_t state;
    RasError error;
  };
  DialupEntries& Create() {
    // Each Create replaces any earlier list.
    entries_ = std::make_unique<DialupEntries>(phonebook_, ui_, *this);
    return *entries_;
  }
  void EntryStateChanged(int index, int state, std::uint32_t error) override {
    changes_.push_back({index, state, error});
  }
  // Calls handed to the UI thread wait here until PumpUntil runs them.
  tallyra::fakes::FakeUiThread ui_;
  std::vector<Change> changes_;
  std::unique_ptr<DialupEntries> entries_;
};

TEST_F(Win32DialupEntriesTest, DialsToConnectedAndHangsUp) {
  Script(std::string(kEntries) + "dial|Work|0,1,2,3,4,5,14,8192|0|10.0.0.9\n");
  auto& list = Create();
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Values().EntryName(1), "拨号连接");
  list.Dialer().DialEntry(0);
  // The dial's notifications reach the list only while the fake UI thread is pumped.
  ASSERT_TRUE(ui_.PumpUntil([&] { return list.Values().IsConnected(0); }));
  EXPECT_EQ(changes_.back().state, 8192);
  EXPECT_EQ(list.ConnectedEntryIndex(), 0);
  EXPECT_EQ(list.ProjectedIpAddress("Work"), "10.0.0.9");

  list.HangUpEntry(0);
  // Right after HangUpEntry the entry reads 8193, which is RASCS_Disconnected.
  EXPECT_EQ(list.Values().State(0), 8193);
  std::vector<RasConnectionRecord> connections;
  ASSERT_EQ(phonebook_.EnumConnections(connections), 0u);
  EXPECT_TRUE(connections.empty());
}

TEST_F(Win32DialupEntriesTest, AWrongPasswordEndsTheDialWithItsError) {
  // Spare's dial stops at state 5 with error 691 and never connects.
  Script(std::string(kEntries) + "dial|Spare|0,5|691|\n");
  auto& list = Create();
  list.Values().SetPassword(2, "wrong");
  list.Dialer().StoreDialValues(2, true);
  list.Dialer().DialEntry(2);
  ASSERT_TRUE(ui_.PumpUntil([&] { return !changes_.empty() && changes_.back().error == 691; }));
  EXPECT_EQ(list.Dialer().ErrorText(list.Values().Error(2)),
            "Access was denied because the user name and/or password was invalid.");
  // The failed dial is hung up: the double no longer lists its connection.
  ASSERT_TRUE(ui_.PumpUntil([&] { return list.Values().State(2) == 8193; }));
  // No connection handle remains for the entry after the hang-up.
  EXPECT_EQ(list.Values().Connection(2), 0u);
  std::vector<RasConnectionRecord> connections;
  EXPECT_EQ(phonebook_.EnumConnections(connections), 0u);
  EXPECT_TRUE(connections.empty());
  // The user chose not to keep the password: the dial did not store it.
  list.Dialer().RereadEntry(2);
  EXPECT_FALSE(list.Values().HasPassword(2));
}

TEST_F(Win32DialupEntriesTest, PollingFollowsConnectionsMadeAndDroppedOutside) {
  // The connection is already up at the start, made without the list's dialer.
  Script(std::string(kEntries) + "connect|拨号连接|8192|10.1.1.1\n");
  auto& list = Create();
  // Polling, not a dial, is what notices the connection.
  list.SetPollingPeriod(1);
  list.SetPolling(true);
  ASSERT_TRUE(ui_.PumpUntil([&] { return list.Values().IsConnected(1); }));
  EXPECT_EQ(list.ProjectedIpAddress("拨号连接"), "10.1.1.1");
  // Rewriting the script drops the connection while polling goes on.
  Script(std::string(kEntries) + "drop|拨号连接\n");
  ASSERT_TRUE(ui_.PumpUntil([&] { return list.Values().State(1) == 8193; }));
  list.SetPolling(false);
  EXPECT_EQ(list.Values().State(1), -1);
}

}  // namespace
}  // namespace tallyra::detector::dialup::win32
