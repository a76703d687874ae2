#pragma once
// Tallyra.exe's logic, built in one step from the system's ports and the
// main window: the network detector, the main-window logic and the wiring
// between them. The entry point only makes the ports and the window.

#include <functional>
#include <string>

#include "common/platform/Clock.h"
#include "common/platform/FileSystem.h"
#include "common/platform/InternetConnection.h"
#include "common/platform/ProgramStarter.h"
#include "common/platform/Registry.h"
#include "common/platform/Shell.h"
#include "common/platform/TextCodec.h"
#include "common/platform/UiThread.h"
#include "tallyra/core/MainWindowLogic.h"
#include "tallyra/core/SessionRecords.h"
#include "tallyra/detector/DetectorObserver.h"
#include "tallyra/detector/NetworkDetector.h"
#include "tallyra/dialpanel/DialPanel.h"
#include "tallyra/dialpanel/DialupEntriesControl.h"
#include "tallyra/ui/NetworkDetectorBinding.h"
#include "tallyra/ui/PowerEvents.h"

namespace tallyra::ui {

struct ProgramPorts {
  core::SystemPorts system;
  ProgramStarter& programs;
  const InternetConnection& internet;
  core::SessionRecords& records;
  UiThread& ui;
  detector::IpHelper& ipHelper;
  detector::NameResolver& resolver;
  detector::DialupEntriesFactory dialup;  // empty: no dial-up entries
  core::ProcessExit& processExit;
  // Full path of the running program, e.g. "C:\Tallyra\Tallyra.exe".
  std::string programPath;
};

using ProgramWindow = core::MainWindowViews;

class Program : public PowerEvents, private detector::DetectorObserver {
 public:
  // `parts` stand in for the components the program does not have yet.
  Program(ProgramPorts ports, ProgramWindow window, core::PlannedParts parts);
  // Stops sampling; no detector event reaches the logic any more.
  ~Program() override;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  core::MainWindowLogic& Logic() { return logic_; }
  detector::NetworkDetector& Detector() { return detector_; }
  const core::DetectorPort& DetectorPort() const { return detectorPort_; }

  // After the window ran the creation sequence, so that the first verdict
  // already follows the loaded mode and refresh period. Throws
  // NetworkDetectorError when the IP Helper library is missing.
  void StartSampling();
  void StopSampling();

  // The dial-up panel follows the detector's entries: their list, their
  // state changes and whether the detector is online.
  void BindDialPanel(dialpanel::DialupEntriesControl& control, dialpanel::DialPanel& panel);

  // Runs on the UI thread when the armed task's condition is met.
  void SetTaskAlarmHandler(std::function<void()> handler) { taskAlarm_ = std::move(handler); }

  // Sleep is not online time: the running session ends at the suspend, and
  // a connection still there after the wake-up starts a new one.
  void Suspending() override;
  void Resumed() override;

 private:
  // DetectorObserver; silent once sampling was stopped for good.
  void Connected(int entryIndex) override;
  void Disconnected(int entryIndex) override;
  void AlarmMet() override;
  void EntryStateChanged(int index, int state, std::uint32_t error) override;
  void EntryListChanged(detector::DialupEntryList& entries) override;

  detector::NetworkDetector detector_;
  NetworkDetectorBinding detectorPort_;
  core::MainWindowLogic logic_;
  std::function<void()> taskAlarm_;
  dialpanel::DialupEntriesControl* dialControl_ = nullptr;
  dialpanel::DialPanel* dialPanel_ = nullptr;
  bool listening_ = true;
  bool asleep_ = false;
  bool sampleAfterWakeUp_ = false;
};

}  // namespace tallyra::ui
