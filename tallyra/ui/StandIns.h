#pragma once
// A stand-in for the network detector until it is wired into the program:
// never online.

#include "tallyra/core/MainFormPorts.h"

namespace tallyra::ui {

class OfflineDetector : public core::MeterDetector {
 public:
  void SetDetectMode(core::DetectMode) override {}
  void SetUpdateRate(int) override {}
  bool Online() const override { return false; }
  std::string IPAddress() const override { return {}; }
  std::string AdapterDescription() const override { return {}; }
  std::string AdapterAddress() const override { return {}; }
  std::string ConnectName() const override { return {}; }
  TStatistics Statistics() const override { return {}; }
};

}  // namespace tallyra::ui
