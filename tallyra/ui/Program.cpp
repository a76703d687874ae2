/*
 * Builds the detector with this object as its observer, wraps it in NetworkDetectorBinding and
 * hands that to the main-window logic, so the members must keep their declared order. Detector
 * events are relayed to the session, the task alarm handler and the dial panel while listening_
 * holds. StopSampling clears it for good, and the destructor calls it. A suspend pauses sampling
 * and closes the session. The matching wake-up restarts sampling only if it ran before.
 */
#include "tallyra/ui/Program.h"

#include "tallyra/detector/AlarmChecks.h"

namespace tallyra::ui {
namespace {

// Sampling period in milliseconds.
constexpr std::uint16_t kRefreshMilliseconds = 500;

}  // namespace

Program::Program(ProgramPorts ports, ProgramWindow window, core::PlannedParts parts)
    : detector_(detector::NetworkDetectorPorts{ports.ui, ports.ipHelper, ports.resolver,
                                               std::move(ports.dialup), *this}),
      detectorPort_(detector_),
      logic_(core::MainWindowPorts{ports.system, detectorPort_, std::move(ports.programPath)},
             window, core::SessionPorts{ports.records, ports.programs, ports.internet}, parts,
             ports.processExit) {
  // Without the monitors every session would hold 0 bytes.
  detector_.SetSamplingPeriod(kRefreshMilliseconds);
  detector_.SetTrafficSampling(true);
  detector_.DisarmAlarm();
  // The alarm check reads the system clock given in the ports.
  detector_.SetAlarmCheck(detector::MakeAlarmCheck(ports.system.clock));
}

Program::~Program() {
  StopSampling();
  // The dial control is told to forget its link before this object, which its WatchOnline callback
  // captures, goes away.
  if (dialControl_) dialControl_->Forget();
}

void Program::BindDialPanel(dialpanel::DialupEntriesControl& control, dialpanel::DialPanel& panel) {
  dialControl_ = &control;
  dialPanel_ = &panel;
  // The callback captures this, so the control must not call it after the destructor's Forget.
  control.WatchOnline([this] { return detector_.Online(); });
}

void Program::Connected(int entryIndex) {
  if (listening_) logic_.Session().OnConnected(entryIndex);
}

void Program::Disconnected(int entryIndex) {
  if (listening_) logic_.Session().OnDisconnected(entryIndex);
}

void Program::AlarmMet() {
  if (listening_ && taskAlarm_) taskAlarm_();
}

void Program::EntryStateChanged(int index, int state, std::uint32_t error) {
  if (listening_ && dialPanel_) dialPanel_->OnEntryStateChanged(index, state, error);
}

void Program::EntryListChanged(detector::DialupEntryList& entries) {
  // dialControl_ and dialPanel_ are only ever set together in BindDialPanel, so checking the panel
  // also covers the control.
  if (!listening_ || !dialPanel_) return;
  dialControl_->Follow(entries);
  dialPanel_->OnEntryListChanged(dialControl_->EntryNames());
}

void Program::StartSampling() { detector_.SetEnabled(true); }

void Program::StopSampling() {
  listening_ = false;
  detector_.SetEnabled(false);
}

void Program::Suspending() {
  // A second Suspending without a wake-up in between does nothing, so the session is not closed
  // twice.
  if (asleep_) return;
  asleep_ = true;
  sampleAfterWakeUp_ = detector_.Enabled();
  // Paused first: an event the sampling thread has not handed over yet is
  // dropped, and the session closes on figures that no longer move.
  detector_.SetEnabled(false);
  detector_.ForgetVerdict();
  // The session is closed directly, without the listening_ check that the observer callbacks make.
  logic_.Session().OnDisconnected(detector_.ConnectedEntryIndex());
}

void Program::Resumed() {
  // Resumed is ignored unless a suspend came first, since a wake-up can be reported more than
  // once.
  if (!asleep_) return;
  asleep_ = false;
  // Sampling that was off before the sleep, never started or stopped, stays off.
  if (sampleAfterWakeUp_) detector_.SetEnabled(true);
}

}  // namespace tallyra::ui
