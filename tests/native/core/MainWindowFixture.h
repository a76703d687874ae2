/*
 * Test fixture that builds the main window logic over in-memory fakes. These cover the clock,
 * files, locks, registry, shell, link detector and records store. The recording fakes all append
 * to view.log, so one log shows the order of calls across parts. The logic is created lazily on
 * the first Logic() call, so a test can first set up the settings file or the detector. Start()
 * then runs the registry defaults, the settings load and the history load, in that order.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "common/IniFile.h"
#include "common/fakes/FakeClock.h"
#include "common/fakes/FakeShell.h"
#include "common/fakes/FakeSystemServices.h"
#include "common/fakes/MemoryFileSystem.h"
#include "common/fakes/MemoryRegistry.h"
#include "common/posix/GbkCodec.h"
#include "tallyra/core/MainWindowLogic.h"
#include "tallyra/core/fakes/FakeDetectorPort.h"
#include "tallyra/core/fakes/FakeRecordsStore.h"
#include "tallyra/core/fakes/InlineRecords.h"
#include "tallyra/core/fakes/RecordedViews.h"
#include "tallyra/core/fakes/RecordingSessionView.h"
#include "tallyra/core/fakes/RecordingView.h"
#include "tallyra/core/fakes/RecordingWindow.h"

namespace tallyra::core {

using FakeDetector = fakes::FakeDetectorPort;

// Lets gtest print a HistoryRow in failure messages as its caption followed by its columns, each
// after " | ".
inline void PrintTo(const HistoryRow& row, std::ostream* out) {
  *out << row.caption;
  for (const auto& column : row.columns) *out << " | " << column;
}

// Builds a local time from its fields with zero milliseconds. The time of day defaults to
// midnight.
inline LocalDateTime At(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
  return *LocalDateTime::FromFields({y, m, d, hh, mm, ss, 0});
}

class MainWindowTest : public ::testing::Test {
 protected:
  static constexpr const char* kIni = "C:\\Tallyra\\Tallyra.ini";

  // The host name is set before the logic can be created, so the logic sees it from the start.
  MainWindowTest() { detector.hostName = "pc-01"; }

  MainWindowLogic& Logic() {
    // Creation is deferred to the first call. After creation, the records' reports are pointed at
    // the session, so store results reach the window.
    if (!logic_) {
      logic_ = std::make_unique<MainWindowLogic>(
          MainWindowPorts{clock, regional, files, locks, codec, registry, shell, detector,
                          "C:\\Tallyra\\Tallyra.exe"},
          fakes::RecordedViews(view, window, sessionView),
          SessionPorts{records, programs, internet}, parts.All(), parts);
      records.ReportTo(logic_->Session());
    }
    return *logic_;
  }
  // Tallyra.ini as the program finds it: ANSI on disk.
  void PutIni(std::string_view utf8) { files.Put(kIni, codec.ToAnsi(utf8).text); }
  // Each call opens the same path over the same files, locks and codec as the logic, so reads see
  // what the logic wrote.
  IniFile Ini() { return IniFile(IniPorts{files, locks, codec}, kIni); }
  std::string Option(std::string_view key) { return Ini().ReadString("Options", key, "<none>"); }
  // The month's totals in Tallyra.ini, for the next settings load.
  void StoreTotals(std::int64_t seconds, std::int64_t bytesIn = 0, std::int64_t bytesOut = 0) {
    IniFile ini = Ini();
    // An ASSERT failure here returns only from this helper. The calling test goes on but is marked
    // failed.
    ASSERT_TRUE(ini.WriteString("Options", "AllTime", std::to_string(seconds)));
    ASSERT_TRUE(ini.WriteString("Options", "TotalIn", std::to_string(bytesIn)));
    ASSERT_TRUE(ini.WriteString("Options", "TotalOut", std::to_string(bytesOut)));
  }
  // The start-up part of the main window's creation that these operations own.
  void Start() {
    Logic().Store().InitRegistryDefaults();
    Logic().Loader().LoadAtStart();
    Logic().History().Load();
  }

  ::tallyra::fakes::FakeClock clock{At(2024, 3, 10, 9, 30)};
  ::tallyra::fakes::FakeRegionalSettings regional;
  ::tallyra::fakes::MemoryFileSystem files;
  ::tallyra::fakes::InProcessLocks locks;
  GbkCodec codec;
  ::tallyra::fakes::MemoryRegistry registry;
  ::tallyra::fakes::FakeShell shell;
  FakeDetector detector;
  core::fakes::RecordingView view;
  // window, parts, store and sessionView all log into view.log, so their calls interleave in one
  // ordered list.
  core::fakes::RecordingWindow window{view.log};
  core::fakes::RecordingParts parts{view.log};
  core::fakes::FakeRecordsStore store{&view.log};
  // Uses the same file system and path that the tests check for the kept-records file.
  core::PendingRecords pending{files, "C:\\Tallyra\\data\\conn.pending"};
  // Sends records to the fake store and keeps refused ones in pending.
  core::fakes::InlineRecords records{store, pending};
  ::tallyra::fakes::FakeProgramStarter programs;
  ::tallyra::fakes::FakeInternetConnection internet;
  core::fakes::RecordingSessionView sessionView{view.log};

 private:
  // Null until the first Logic() call.
  std::unique_ptr<MainWindowLogic> logic_;
};

}  // namespace tallyra::core
