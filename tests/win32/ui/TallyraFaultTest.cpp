// Tallyra.exe on a program folder that went wrong, made so by the test: what
// the user sees, and that nothing is lost and the meter goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "common/LocalDateTime.h"
#include "common/win32/Wide.h"
#include "common/win32/Win32Clock.h"
#include "tests/recstash/SqliteProbe.h"
#include "tests/win32/ui/ProgramIni.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::e2e {
namespace {

namespace fs = std::filesystem;
using tallyra::win32::FromWide;
using tallyra::win32::ToWide;

const std::string kDamagedBytes(8192, '\x5A');

std::string ReadFile(const fs::path& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

std::wstring Today() { return ToWide(IsoDate(tallyra::win32::Win32Clock().Now())); }

// The alert pop-up once it shows `text`.
HWND AlertShowing(const TallyraProcess& tallyra, std::string_view text) {
  const std::wstring wide = ToWide(text);
  return WaitForTopWindow(tallyra.Id(), L"TallyraPopup", [&](HWND popup) {
    return IsWindowVisible(popup) && WindowText(popup).find(wide) != std::wstring::npos;
  });
}

// Whether the event log comes to hold a line with `text` (within a minute):
// Tallyra writes it as it starts, which on a loaded machine can end after
// its main window exists.
bool InEventLog(HWND window, std::string_view text) {
  const std::wstring wide = ToWide(text);
  return WaitUntil([&] {
    for (const std::wstring& line : ListBoxLines(window))
      if (line.find(wide) != std::wstring::npos) return true;
    return false;
  });
}

void MakeDamagedDatabase(const std::wstring& folder) {
  fs::create_directory(fs::path(folder) / L"data");
  std::ofstream(fs::path(folder) / L"data" / L"conn.dat", std::ios::binary) << kDamagedBytes;
}

TEST(TallyraFaultTest, ADamagedRecordsDatabaseIsKeptBesideAFreshOneAndTold) {
  const std::wstring folder = FreshProgramFolder();
  MakeDamagedDatabase(folder);
  TallyraProcess tallyra(folder);
  ASSERT_NE(AlertShowing(tallyra, "已损坏，无法使用"), nullptr);

  const fs::path data = fs::path(folder) / L"data";
  EXPECT_TRUE(ReadFile(data / (L"conn.dat." + Today())) == kDamagedBytes);
  testing::SqliteProbe fresh(data / L"conn.dat");
  EXPECT_EQ(fresh.Value("select count(*) from conn"), "0");
  HWND window = tallyra.MainWindow();
  ASSERT_TRUE(ShowByHotKey(window));
  EXPECT_TRUE(InEventLog(window, "上网记录数据库" + FromWide(folder) + "\\data\\conn.dat已损坏"));
}

// Read-only, or a folder in its place: the program runs on and says once
// that nothing can be saved.
TEST(TallyraFaultTest, SettingsThatCannotBeSavedAreToldAndTheProgramRunsOn) {
  for (const bool asFolder : {false, true}) {
    SCOPED_TRACE(asFolder ? "folder" : "read-only");
    const std::wstring folder = FreshProgramFolder();
    const std::wstring ini = folder + L"\\Tallyra.ini";
    if (asFolder) {
      DeleteFileW(ini.c_str());
      CreateDirectoryW(ini.c_str(), nullptr);
    } else {
      SetFileAttributesW(ini.c_str(), FILE_ATTRIBUTE_READONLY);
    }
    TallyraProcess tallyra(folder);
    if (asFolder) {
      // Without its settings Tallyra meters in LAN mode, and the connect
      // notice may take the pop-up's place at once: the event log keeps it.
      HWND window = tallyra.MainWindow();
      ASSERT_TRUE(ShowByHotKey(window));
      EXPECT_TRUE(InEventLog(window, "本月结帐日期未能保存到Tallyra.ini"));
    } else {
      EXPECT_NE(AlertShowing(tallyra, "本月结帐日期未能保存到Tallyra.ini"), nullptr);
    }
    Sleep(1000);
    EXPECT_TRUE(tallyra.Running());
  }
}

// The warning comes once the start-up is done: the records store is open
// and Month is written while the box waits for its answer.
TEST(TallyraFaultTest, TheBillingDayWarningDoesNotHoldUpTheStart) {
  const std::wstring folder = FreshProgramFolder();
  ASSERT_TRUE(ProgramIni(folder)->WriteInteger("Options", "ISP", 99));
  TallyraProcess tallyra(folder);
  HWND box = tallyra.MessageBoxWindow();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(WaitUntil(
      [box] { return DialogText(box).find(ToWide("结帐日期设置错误！")) != std::wstring::npos; }));
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(fs::path(folder) / L"data" / L"conn.dat"); }));
  EXPECT_NE(ProgramIni(folder)->ReadString("Options", "Month", ""), "");
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitUntil([box] { return !IsWindow(box); }));
  EXPECT_TRUE(tallyra.Running());
}

TEST(TallyraFaultTest, TemporaryFilesOfCutOffSavesAreGoneAfterTheStart) {
  const std::wstring folder = FreshProgramFolder();
  const fs::path left = fs::path(folder) / L"Tallyra.ini.4242.17.tmp";
  const fs::path other = fs::path(folder) / L"Other.ini.4242.17.tmp";
  std::ofstream(left, std::ios::binary) << "[Options]\r\nAllTime=1\r\n";
  std::ofstream(other, std::ios::binary) << "kept";
  TallyraProcess tallyra(folder);
  ASSERT_NE(tallyra.MainWindow(), nullptr);
  EXPECT_TRUE(WaitUntil([&] { return !fs::exists(left); }));
  EXPECT_TRUE(fs::exists(other));
}

// Online on the machine's network: the session's row goes into the fresh
// database, and the meter counts while the billing-day warning is open.
// A row kept by an earlier run is stored at the start. While another
// program holds the database longer than the store waits, the window
// answers and the alert pop-up says the row is kept; once the lock is gone
// the row is there once and the file of kept rows is gone.
TEST(TallyraFaultTest, AKeptRowWaitsOutAHeldDatabaseWhileTheWindowAnswersAndArrivesOnce) {
  const std::wstring folder = FreshProgramFolder();
  const fs::path data = fs::path(folder) / L"data";
  fs::create_directory(data);
  std::ofstream(data / L"conn.pending", std::ios::binary)
      << "46000.5\t46000.625\t10800\t03:00:00\t180\t宽带连接\tWAN Miniport\t10.1.2.3\t3000\t"
         "3000 B\t200\t200 B\n";
  std::optional<testing::SqliteProbe> holder(std::in_place, data / L"conn.dat", true);
  holder->Query("BEGIN EXCLUSIVE");

  TallyraProcess tallyra(folder);
  HWND window = tallyra.MainWindow();
  ASSERT_NE(window, nullptr);
  // The store's first call waits five seconds on the lock meanwhile.
  for (int i = 0; i < 30; ++i) {
    DWORD_PTR result = 0;
    ASSERT_NE(SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &result), 0)
        << "no answer within a second, message " << i;
    Sleep(100);
  }
  const char* kKept = "本次上网记录暂未保存：数据库正被其他程序占用或无法写入，稍后自动补存";
  HWND alert = AlertShowing(tallyra, kKept);
  ASSERT_NE(alert, nullptr);
  const ULONGLONG seen = GetTickCount64();
  holder->Query("COMMIT");
  holder.reset();
  ASSERT_TRUE(WaitUntil([&] { return !fs::exists(data / L"conn.pending"); }));
  // An ordinary alert goes after 10 s; the fault notice stays until clicked,
  // also once the row is stored.
  Sleep(static_cast<DWORD>(seen + 11'000 - std::min(GetTickCount64(), seen + 11'000)));
  EXPECT_TRUE(IsWindowVisible(alert));
  EXPECT_NE(WindowText(alert).find(ToWide(kKept)), std::wstring::npos);
  testing::SqliteProbe probe(data / L"conn.dat");
  EXPECT_EQ(probe.Query("SELECT BeginTime, EndTime, UseTimeI, UseMin, NetName, ClientIP, "
                        "CAST(RecByteI AS INTEGER), CAST(SentByteI AS INTEGER) FROM conn"),
            (testing::SqliteProbe::Rows{{"2025-12-09 12:00:00.000", "2025-12-09 15:00:00.000",
                                         "10800", "180", "宽带连接", "10.1.2.3", "3000", "200"}}));
}

class TallyraOnlineFaultTest : public ::testing::Test {
 protected:
  void Start() {
    tallyra.emplace(folder);
    window = tallyra->MainWindow();
    ASSERT_NE(window, nullptr);
  }
  bool Online() {
    return WaitUntil([this] { return DialogText(window).find(L"已连接") != std::wstring::npos; });
  }
  void EndWindowsSession() {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 60000, &result);
    SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 60000, &result);
    ASSERT_EQ(tallyra->WaitForExit(), 0u);
  }
  std::vector<std::vector<std::string>> Rows() {
    testing::SqliteProbe probe(fs::path(folder) / L"data" / L"conn.dat");
    return probe.Query("select UseTimeI from conn");
  }

  const std::wstring folder = FreshProgramFolder(ProgramNetwork::Machine);
  std::optional<TallyraProcess> tallyra;
  HWND window = nullptr;
};

TEST_F(TallyraOnlineFaultTest, TheSessionRowGoesIntoTheFreshDatabase) {
  Start();
  ASSERT_TRUE(ShowByHotKey(window));
  if (!Online()) GTEST_SKIP() << "this machine has no network connection that the LAN rule accepts";
  // Damaged while the program runs: the row of the session finds it so.
  fs::remove(fs::path(folder) / L"data" / L"conn.dat");
  MakeDamagedDatabase(folder);
  Sleep(2000);
  EndWindowsSession();
  EXPECT_EQ(Rows().size(), 1u);
  EXPECT_TRUE(ReadFile(fs::path(folder) / L"data" / (L"conn.dat." + Today())) == kDamagedBytes);
}

TEST_F(TallyraOnlineFaultTest, TheMeterCountsWhileTheBillingDayWarningIsOpen) {
  ASSERT_TRUE(ProgramIni(folder)->WriteInteger("Options", "ISP", 99));
  Start();
  HWND box = tallyra->MessageBoxWindow();
  ASSERT_NE(box, nullptr);
  if (!Online()) GTEST_SKIP() << "this machine has no network connection that the LAN rule accepts";
  Sleep(4000);  // the box stays open
  ASSERT_TRUE(IsWindow(box));
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EndWindowsSession();
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_GE(std::stoi(rows[0][0]), 4);
}

}  // namespace
}  // namespace tallyra::e2e
