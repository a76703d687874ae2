#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/IniFile.h"
#include "common/fakes/FakeClock.h"
#include "common/fakes/FakeShell.h"
#include "common/fakes/FakeSystemServices.h"
#include "common/fakes/MemoryFileSystem.h"
#include "common/fakes/MemoryRegistry.h"
#include "common/posix/GbkCodec.h"
#include "tallyra/core/MainForm.h"
#include "tallyra/core/fakes/FakeMeterDetector.h"
#include "tallyra/core/fakes/FakeRecordsStore.h"
#include "tallyra/core/fakes/RecordingSessionView.h"
#include "tallyra/core/fakes/RecordingView.h"
#include "tallyra/core/fakes/RecordingWindow.h"

namespace tallyra::core {

using OnlineSwitch = fakes::FakeMeterDetector;

// The main form with a recording view, window and parts that all log into
// one sequence.
class WindowLifeTest : public ::testing::Test {
 protected:
  static constexpr const char* kIni = "C:\\Tallyra\\Tallyra.ini";

  MainForm& Form() {
    if (!form_) {
      form_ =
          std::make_unique<MainForm>(MainFormPorts{clock, regional, files, locks, codec, registry,
                                                   shell, detector, "C:\\Tallyra\\Tallyra.exe"},
                                     view);
      form_->AttachWindow(window, parts);
      form_->AttachSessions(SessionPorts{store, programs, internet}, sessionView);
    }
    return *form_;
  }
  IniFile Ini() { return IniFile(IniPorts{files, locks, codec}, kIni); }
  std::string Option(std::string_view key) { return Ini().ReadString("Options", key, "<none>"); }

  static std::string LabelLine(Label label, const std::string& text) {
    return "label " + std::to_string(static_cast<int>(label)) + " " + text;
  }
  // Whether `expected` appears in the log in this order (other calls may
  // come between them).
  ::testing::AssertionResult LoggedInOrder(const std::vector<std::string>& expected) const {
    auto at = view.log.begin();
    for (const std::string& line : expected) {
      at = std::find(at, view.log.end(), line);
      if (at == view.log.end())
        return ::testing::AssertionFailure() << "missing or out of order: " << line;
      ++at;
    }
    return ::testing::AssertionSuccess();
  }
  int Recorded() const { return static_cast<int>(store.records.size()); }
  bool Logged(const std::string& line) const {
    return std::find(view.log.begin(), view.log.end(), line) != view.log.end();
  }

  ::tallyra::fakes::FakeClock clock{*LocalDateTime::FromFields({2024, 3, 10, 9, 30, 0, 0})};
  ::tallyra::fakes::FakeRegionalSettings regional;
  ::tallyra::fakes::MemoryFileSystem files;
  ::tallyra::fakes::InProcessLocks locks;
  GbkCodec codec;
  ::tallyra::fakes::MemoryRegistry registry;
  ::tallyra::fakes::FakeShell shell;
  OnlineSwitch detector;
  fakes::FakeRecordsStore store{&view.log};
  ::tallyra::fakes::FakeProgramStarter programs;
  ::tallyra::fakes::FakeInternetConnection internet;
  fakes::RecordingView view;
  fakes::RecordingWindow window{view.log};
  fakes::RecordingParts parts{view.log};
  fakes::RecordingSessionView sessionView{view.log};

 private:
  std::unique_ptr<MainForm> form_;
};

}  // namespace tallyra::core
