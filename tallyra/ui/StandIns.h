#pragma once
// Stand-ins for the network detector and the session handling until those
// parts are wired into the program: never online, nothing to record.

#include "tallyra/core/MainFormPorts.h"

namespace tallyra::ui {

class OfflineDetector : public core::MeterDetector {
 public:
  void SetDetectMode(core::DetectMode) override {}
  void SetUpdateRate(int) override {}
  bool Online() const override { return false; }
};

class NoSessions : public core::SessionRecorder {
 public:
  void RecordSession() override {}
};

}  // namespace tallyra::ui
