#include "tallyra/ui/Program.h"

#include "tallyra/detector/AlarmChecks.h"

namespace tallyra::ui {
namespace {

constexpr std::uint16_t kRefreshMilliseconds = 500;

}  // namespace

Program::Program(ProgramPorts ports, ProgramWindow window, core::PlannedParts parts)
    : detector_(detector::NetworkDetectorPorts{ports.ui, ports.ipHelper, ports.resolver,
                                               std::move(ports.dialup)}),
      detectorPort_(detector_),
      logic_(core::MainWindowPorts{ports.system, detectorPort_, std::move(ports.programPath)},
             window, core::SessionPorts{ports.records, ports.programs, ports.internet}, parts,
             ports.processExit) {
  // Without the monitors every session would hold 0 bytes.
  detector_.SetSamplingPeriod(kRefreshMilliseconds);
  detector_.SetTrafficSampling(true);
  detector_.DisarmAlarm();
  detector_.SetAlarmCheck(detector::MakeAlarmCheck(ports.system.clock));
  detector_.onAlarm = [this](detector::SamplingThread*) {
    if (taskAlarm_) taskAlarm_();
  };
  detector_.onConnected = [this](detector::SamplingThread*, int index) {
    logic_.Session().OnConnected(index);
  };
  detector_.onDisconnected = [this](detector::SamplingThread*, int index) {
    logic_.Session().OnDisconnected(index);
  };
}

Program::~Program() {
  StopSampling();
  if (dialControl_) dialControl_->Forget();
}

void Program::BindDialPanel(dialpanel::DialupEntriesControl& control, dialpanel::DialPanel& panel) {
  dialControl_ = &control;
  control.WatchOnline([this] { return detector_.Online(); });
  detector_.onEntryListChanged = [&control, &panel](detector::DialupEntryList& sender) {
    control.Follow(sender);
    panel.OnEntryListChanged(control.EntryNames());
  };
  detector_.onEntryStateChanged = [&panel](detector::DialupEntryList&, int index, int state,
                                           std::uint32_t error) {
    panel.OnEntryStateChanged(index, state, error);
  };
}

void Program::StartSampling() { detector_.SetEnabled(true); }

void Program::StopSampling() {
  detector_.onConnected = nullptr;
  detector_.onDisconnected = nullptr;
  detector_.onAlarm = nullptr;
  detector_.onEntryStateChanged = nullptr;
  detector_.onEntryListChanged = nullptr;
  detector_.SetEnabled(false);
}

void Program::Suspending() {
  if (asleep_) return;
  asleep_ = true;
  sampleAfterWakeUp_ = detector_.Enabled();
  // Paused first: an event the sampling thread has not handed over yet is
  // dropped, and the session closes on figures that no longer move.
  detector_.SetEnabled(false);
  detector_.ForgetVerdict();
  logic_.Session().OnDisconnected(detector_.ConnectedEntryIndex());
}

void Program::Resumed() {
  if (!asleep_) return;
  asleep_ = false;
  if (sampleAfterWakeUp_) detector_.SetEnabled(true);
}

}  // namespace tallyra::ui
