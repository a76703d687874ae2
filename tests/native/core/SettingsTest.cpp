/*
 * These tests cover how the loader reads Tallyra.ini, the program's LocalMachine registry key and
 * the time-server list, and how it passes the values to the billing month, session meter, detector
 * and view. Each test writes the ini file or registry first, then calls Start() for a full
 * start-up or Reload() for a second load. It then checks what the fake files, registry, shell,
 * detector and view recorded. A fault in stored data is expected to give a fallback value and
 * never stop the load.
 */
#include <gtest/gtest.h>

#include "common/Names.h"
#include "common/TextLines.h"
#include "tests/native/core/MainWindowFixture.h"

namespace tallyra::core {
namespace {

using Settings = MainWindowTest;

TEST_F(Settings, FirstStartOnACleanMachineTakesEveryDefault) {
  Start();

  // On a clean machine, start-up creates the program key. InstallDir is set to the program folder,
  // ad blocking is on, and URL blocking, advanced blocking and sound are off.
  auto key = registry.OpenKey(RegistryRoot::LocalMachine, names::kProgramKey, false);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->ReadString("InstallDir"), "C:\\Tallyra\\");
  EXPECT_EQ(key->ReadBool("BlockUrl"), false);
  EXPECT_EQ(key->ReadBool("BlockAd"), true);
  EXPECT_EQ(key->ReadBool("AdvBlockAd"), false);
  EXPECT_EQ(key->ReadBool("PlaySound"), false);
  EXPECT_TRUE(registry.KeyExists(RegistryRoot::LocalMachine, names::kBrowserHelperObjectKey));

  // Only the month end is written; everything else stays a reader default.
  EXPECT_EQ(files.ReadFile(kIni), "[Options]\r\nMonth=2024/3/21\r\n");

  // The default allowance is 50 hours, which is 180000 seconds, and the billing day is 21. The
  // fake clock stands on 2024/3/10, so the month end is the coming 21 March.
  const BillingMonth& month = Logic().Month();
  EXPECT_EQ(month.AllowanceSeconds(), 50 * 3600);
  EXPECT_EQ(month.BillingDay(), 21);
  EXPECT_EQ(month.MonthEnd(), At(2024, 3, 21));
  EXPECT_EQ(Logic().Session().SaveInterval(), 60);
  EXPECT_EQ(month.WarningLead(), 300);
  EXPECT_EQ(month.Seconds(), 0);
  EXPECT_EQ(month.BytesIn(), 0);
  const ProgramSettings& settings = Logic().Loader().Settings();
  EXPECT_EQ(settings.maxEvent, 100);
  EXPECT_EQ(settings.maxUrl, 50);
  EXPECT_TRUE(settings.autoSyncTime);
  EXPECT_EQ(settings.timeServer, "pool.ntp.org");

  // LAN detection is the default, and HangUp is only enabled in dial-up mode.
  EXPECT_EQ(detector.mode, detector::DetectionMode::Lan);
  EXPECT_EQ(detector.samplingPeriod, 500);
  EXPECT_FALSE(view.enabled[Action::HangUp]);
  EXPECT_TRUE(view.tickEnabled);
  EXPECT_TRUE(view.trayIconVisible);
  EXPECT_TRUE(view.trayMouseEvents);
  EXPECT_FALSE(view.checked[Action::HideTrayIcon]);
  EXPECT_FALSE(view.checked[Action::SilencePopups]);
  EXPECT_EQ(view.skin, SkinKind::None);
  EXPECT_EQ(view.labels[Label::BlockedAds], "0");
  EXPECT_EQ(view.labels[Label::BlockedUrls], "0");
  // The gauge maximum is the allowance in seconds, so it shows 180000 here.
  EXPECT_EQ(view.progressMax, 50 * 3600);
  EXPECT_EQ(view.progressPosition, 0);
  EXPECT_TRUE(view.checked[Action::BlockAds]);
  EXPECT_FALSE(view.checked[Action::BlockUrls]);
  EXPECT_FALSE(view.buttonsDown[ToolbarButton::BlockUrls]);
  EXPECT_TRUE(view.messages.empty());
  EXPECT_TRUE(shell.opened.empty());
  EXPECT_TRUE(view.history.empty());
}

TEST_F(Settings, StoredValuesAreAppliedInMemoryAndOnTheView) {
  // TimeLimit=0 is accepted as a zero allowance, not treated as out of range, so the gauge max
  // becomes 0 while its position (3600) runs past it. ISP gives the billing day, Interval gives
  // the save period, and Speed gives the sampling period. The flags HideProc, DisPopup and
  // EnabledTimer show up as a hidden tray icon, silenced popups without tray mouse events, and a
  // stopped tick.
  files.Put(kIni,
            "[Options]\r\nHideProc=1\r\nDisPopup=1\r\nEnabledTimer=0\r\nAutoSyncTime=0\r\n"
            "TimeLimit=0\r\nISP=5\r\nMonth=2024/4/5\r\nInterval=30\r\nSpeed=1000\r\n"
            "MaxEvent=20\r\nMaxUrl=7\r\nHintTime=600\r\nAllTime=3600\r\nTotalIn=10\r\n"
            "TotalOut=20\r\n[Block]\r\nAd=3\r\nUrl=4\r\n");
  Start();

  const BillingMonth& month = Logic().Month();
  EXPECT_EQ(month.AllowanceSeconds(), 0);
  EXPECT_EQ(view.progressMin, 0);
  EXPECT_EQ(view.progressMax, 0);
  EXPECT_EQ(view.progressPosition, 3600);
  EXPECT_EQ(month.BillingDay(), 5);
  EXPECT_EQ(month.MonthEnd(), At(2024, 4, 5));
  EXPECT_EQ(Logic().Session().SaveInterval(), 30);
  EXPECT_EQ(detector.samplingPeriod, 1000);
  EXPECT_EQ(month.WarningLead(), 600);
  EXPECT_EQ(month.Seconds(), 3600);
  // Before any session adds time, the base seconds equal the stored AllTime.
  EXPECT_EQ(month.BaseSeconds(), 3600);
  EXPECT_EQ(month.BytesIn(), 10);
  EXPECT_EQ(month.BytesOut(), 20);
  EXPECT_EQ(Logic().Loader().Settings().maxEvent, 20);
  EXPECT_EQ(Logic().Loader().Settings().maxUrl, 7);
  EXPECT_FALSE(Logic().Loader().Settings().autoSyncTime);
  EXPECT_TRUE(Logic().Loader().Settings().popupsSuppressed);
  EXPECT_FALSE(view.tickEnabled);
  EXPECT_TRUE(view.checked[Action::HideTrayIcon]);
  EXPECT_FALSE(view.trayIconVisible);
  EXPECT_TRUE(view.checked[Action::SilencePopups]);
  EXPECT_FALSE(view.trayMouseEvents);
  EXPECT_EQ(view.labels[Label::BlockedAds], "3");
  EXPECT_EQ(view.labels[Label::BlockedUrls], "4");
}

// Mode 1 is dial-up, and any other number, negative ones included, is name lookup. Text that is
// not a number falls back to LAN, the same as 0.
TEST_F(Settings, ModeChoosesTheDetectorModeAndOnlyDialUpCanHangUp) {
  const std::tuple<const char*, detector::DetectionMode, bool> cases[] = {
      {"0", detector::DetectionMode::Lan, false},
      {"1", detector::DetectionMode::Dialup, true},
      {"2", detector::DetectionMode::NameLookup, false},
      {"3", detector::DetectionMode::NameLookup, false},
      {"-1", detector::DetectionMode::NameLookup, false},
      {"x", detector::DetectionMode::Lan, false},
  };
  for (auto [mode, expected, hangUp] : cases) {
    ASSERT_TRUE(Ini().WriteString("Options", "Mode", mode));
    Logic().Loader().Reload();
    EXPECT_EQ(detector.mode, expected) << mode;
    EXPECT_EQ(view.enabled[Action::HangUp], hangUp) << mode;
  }
}

// An empty SkinPath means no skin, and "default" selects the built-in skin with no file path. Any
// other text is passed on unchanged as a skin file, non-ASCII folders included.
TEST_F(Settings, SkinPathTellsNoSkinBuiltInSkinAndSkinFileApart) {
  const std::tuple<const char*, SkinKind, const char*> cases[] = {
      {"", SkinKind::None, ""},
      {"default", SkinKind::BuiltIn, ""},
      {"D:\\皮肤\\blue.skn", SkinKind::File, "D:\\皮肤\\blue.skn"},
  };
  for (auto [path, kind, file] : cases) {
    ASSERT_TRUE(Ini().WriteString("Options", "SkinPath", path));
    Logic().Loader().Reload();
    EXPECT_EQ(view.skin, kind) << path;
    EXPECT_EQ(view.skinPath, file) << path;
  }
}

// SelectTimeServer(n) takes line n (counting from 0) of timeserv.txt in the install folder,
// trimmed of spaces. An index past the end, or a negative one, keeps the current server. An empty
// line or a missing file gives pool.ntp.org.
TEST_F(Settings, TimeServerComesFromItsLineOrTheBuiltInDefault) {
  const std::string list = "C:\\Tallyra\\timeserv.txt";
  files.Put(list, "time.windows.com\r\n  ntp.ntsc.ac.cn \r\n\r\n");

  Logic().Loader().SelectTimeServer(1);
  EXPECT_EQ(Logic().Loader().Settings().timeServer, "ntp.ntsc.ac.cn");
  Logic().Loader().SelectTimeServer(9);  // past the end keeps the server chosen before
  EXPECT_EQ(Logic().Loader().Settings().timeServer, "ntp.ntsc.ac.cn");
  Logic().Loader().SelectTimeServer(-1);
  EXPECT_EQ(Logic().Loader().Settings().timeServer, "ntp.ntsc.ac.cn");
  Logic().Loader().SelectTimeServer(2);  // an empty line
  EXPECT_EQ(Logic().Loader().Settings().timeServer, "pool.ntp.org");

  files.Remove(list);
  Logic().Loader().SelectTimeServer(0);
  EXPECT_EQ(Logic().Loader().Settings().timeServer, "pool.ntp.org");
}

// With a one-line list, ServId=3 replaces nothing, so the server stays at the start-up default.
TEST_F(Settings, ServIdPastTheLastLineAtStartUpSelectsTheDefaultServer) {
  files.Put("C:\\Tallyra\\timeserv.txt", "time.windows.com\r\n");
  ASSERT_TRUE(Ini().WriteInteger("Options", "ServId", 3));
  Start();
  EXPECT_EQ(Logic().Loader().Settings().timeServer, "pool.ntp.org");
}

// AutoStartup is on when it is not stored. The startup program is opened by Start only, so the
// later Reload adds no second entry.
TEST_F(Settings, StartupProgramOpensOnlyWhileStartingAndWhenAutoStartupIsOn) {
  ASSERT_TRUE(Ini().WriteString("Options", "StartupProc", "C:\\Dial\\拨号.exe"));
  Start();
  Logic().Loader().Reload();  // a reload after the options dialog
  EXPECT_EQ(shell.opened, std::vector<std::string>{"C:\\Dial\\拨号.exe"});
  EXPECT_EQ(Logic().Loader().Settings().startupProgram, "C:\\Dial\\拨号.exe");

  shell.opened.clear();
  ASSERT_TRUE(Ini().WriteBool("Options", "AutoStartup", false));
  Start();
  EXPECT_TRUE(shell.opened.empty());
}

// Each bad value falls back on its own. Interval 0 or -7 becomes 60, Speed -20 becomes 500, and
// TimeLimit 9999999 becomes 50 hours. MaxEvent -3 becomes 0, while MaxUrl "abc" gets its default
// of 50. "12abc", -5 and an empty value all give 0, and ISP "x" keeps day 21.
TEST_F(Settings, BadNumbersNeverStopTheLoadAndTakeSafeValues) {
  files.Put(kIni,
            "[Options]\r\nInterval=0\r\nSpeed=-20\r\nTimeLimit=9999999\r\nMaxEvent=-3\r\n"
            "MaxUrl=abc\r\nTotalIn=12abc\r\nTotalOut=-5\r\nAllTime=\r\nISP=x\r\n");
  Start();
  const BillingMonth& month = Logic().Month();
  EXPECT_EQ(Logic().Session().SaveInterval(), 60);
  EXPECT_EQ(detector.samplingPeriod, 500);
  EXPECT_EQ(month.AllowanceSeconds(), 50 * 3600);
  EXPECT_EQ(Logic().Loader().Settings().maxEvent, 0);
  EXPECT_EQ(Logic().Loader().Settings().maxUrl, 50);
  EXPECT_EQ(month.BytesIn(), 0);
  EXPECT_EQ(month.BytesOut(), 0);
  EXPECT_EQ(month.Seconds(), 0);
  EXPECT_EQ(month.BillingDay(), 21);

  ASSERT_TRUE(Ini().WriteInteger("Options", "Interval", -7));
  Logic().Loader().Reload();
  EXPECT_EQ(Logic().Session().SaveInterval(), 60);
}

// Byte totals are 64-bit. 4294967296123 is above 2^32, and it is written back with the same
// digits.
TEST_F(Settings, TotalsAboveFourGigabytesSurviveLoadAndSaveExactly) {
  files.Put(kIni,
            "[Options]\r\nMonth=2024/3/21\r\nTotalIn=4294967296123\r\nTotalOut=4294967295\r\n"
            "AllTime=7260\r\n");
  Start();
  EXPECT_EQ(Logic().Month().BytesIn(), 4294967296123);
  EXPECT_EQ(Logic().Month().BytesOut(), 4294967295);

  Logic().Session().SaveTotals();
  EXPECT_EQ(Option("TotalIn"), "4294967296123");
  EXPECT_EQ(Option("TotalOut"), "4294967295");
  EXPECT_EQ(Option("AllTime"), "7260");
}

// The file is replaced after the Reload, so SaveTotals must keep the Block section and the blank
// line. It adds AllTime, TotalIn and TotalOut under Options in a single write.
TEST_F(Settings, SaveTotalsWritesTheMonthFiguresAndBlockedCountsInOneWrite) {
  PutIni("[Block]\r\nAd=3\r\nUrl=4\r\n[Options]\r\nAllTime=125\r\nTotalIn=1\r\nTotalOut=2\r\n");
  Logic().Loader().Reload();
  files.Put(kIni, "[Block]\r\nAd=3\r\nUrl=4\r\n\r\n[Options]\r\nMonth=2024/3/21\r\n");
  const int writesBefore = files.writes;
  Logic().Session().SaveTotals();
  EXPECT_EQ(files.writes, writesBefore + 1);
  EXPECT_EQ(files.ReadFile(kIni),
            "[Block]\r\nAd=3\r\nUrl=4\r\n\r\n[Options]\r\nMonth=2024/3/21\r\nAllTime=125\r\n"
            "TotalIn=1\r\nTotalOut=2\r\n");

  // A failed save adds exactly one event-log line, stamped with the clock time.
  files.failWrites = true;
  Logic().Session().SaveTotals();
  ASSERT_EQ(window.events.size(), 1u);
  EXPECT_EQ(window.events[0], "2024/3/10 9:30:00 本月累计未能保存到Tallyra.ini");
}

// The stored figures are changed behind the loader's back. One minute online then brings the month
// to 100 + 60 = 160 seconds.
TEST_F(Settings, AReloadWhileOnlineKeepsTheMonthFiguresInMemory) {
  files.Put(kIni, "[Options]\r\nAllTime=100\r\nTotalIn=50\r\n");
  Start();
  const auto storeOtherTotals = [this] {
    ASSERT_TRUE(Ini().WriteString("Options", "AllTime", "600"));
    ASSERT_TRUE(Ini().WriteString("Options", "TotalIn", "1000"));
  };
  Logic().Session().OnConnected(-1);
  storeOtherTotals();
  const BillingMonth& month = Logic().Month();
  clock.AdvanceMs(60'000);
  Logic().Session().OnMeterTick();
  ASSERT_EQ(month.Seconds(), 160);

  // While a session is running, a reload keeps the figures in memory and ignores the 600 and 1000
  // in the file.
  Logic().Loader().Reload();
  EXPECT_EQ(month.BaseSeconds(), 100);
  EXPECT_EQ(month.Seconds(), 160);
  EXPECT_EQ(month.BytesIn(), 50);

  // Disconnecting saves the running figures, so the other totals are stored again. Only after that
  // does the reload take 600 and 1000, and the gauge follows.
  Logic().Session().OnDisconnected(-1);
  storeOtherTotals();
  Logic().Loader().Reload();
  EXPECT_EQ(month.BaseSeconds(), 600);
  EXPECT_EQ(month.Seconds(), 600);
  EXPECT_EQ(month.BytesIn(), 1000);
  EXPECT_EQ(view.progressPosition, 600);
}

// InstallDir is overwritten with the program folder. A missing AdvBlockAd value is not created,
// and the stored switches appear as checks and a pressed toolbar button.
TEST_F(Settings, AnExistingProgramKeysSwitchesAreKeptAndShownAndItsFolderFollowsTheProgram) {
  {
    auto key = registry.OpenKey(RegistryRoot::LocalMachine, names::kProgramKey, true);
    key->WriteString("InstallDir", "D:\\Old\\");
    key->WriteBool("BlockUrl", true);
    key->WriteBool("BlockAd", false);
    key->WriteBool("PlaySound", true);  // AdvBlockAd missing
  }
  Start();
  auto key = registry.OpenKey(RegistryRoot::LocalMachine, names::kProgramKey, false);
  EXPECT_EQ(key->ReadString("InstallDir"), "C:\\Tallyra\\");
  EXPECT_FALSE(key->ValueExists("AdvBlockAd"));
  EXPECT_TRUE(view.checked[Action::BlockUrls]);
  EXPECT_TRUE(view.buttonsDown[ToolbarButton::BlockUrls]);
  EXPECT_FALSE(view.checked[Action::BlockAds]);
  EXPECT_FALSE(view.checked[Action::AdvancedAdBlocking]);
  EXPECT_TRUE(view.checked[Action::PlaySound]);
  EXPECT_TRUE(registry.KeyExists(RegistryRoot::LocalMachine, names::kBrowserHelperObjectKey));
}

// The key exists but cannot be opened. LoadGuardSwitches then adds no check or button entry to the
// view at all.
TEST_F(Settings, AProgramKeyThatDoesNotOpenLeavesTheSwitchesAlone) {
  registry.OpenKey(RegistryRoot::LocalMachine, names::kProgramKey, true);
  registry.Deny(RegistryRoot::LocalMachine, names::kProgramKey);
  Logic().Loader().LoadGuardSwitches();
  EXPECT_FALSE(view.checked.contains(Action::BlockUrls));
  EXPECT_FALSE(view.buttonsDown.contains(ToolbarButton::BlockUrls));
}

// The path is empty while the App Paths key is absent. Once the key has a Path value, that value
// is returned unchanged.
TEST_F(Settings, DialClientPathIsReadWhenTheClientIsInstalled) {
  EXPECT_EQ(Logic().Store().ReadDialClientPath(), "");
  registry
      .OpenKey(RegistryRoot::LocalMachine,
               "software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\EnterNet.exe", true)
      ->WriteString("Path", "C:\\Program Files\\EnterNet\\");
  EXPECT_EQ(Logic().Store().ReadDialClientPath(), "C:\\Program Files\\EnterNet\\");
}

}  // namespace
}  // namespace tallyra::core
