#pragma once
// The network detector as the main-window logic sees it.

#include <algorithm>

#include "tallyra/core/MainFormPorts.h"
#include "tallyra/detector/NetworkDetector.h"

namespace tallyra::ui {

class DetectorMeter : public core::MeterDetector {
 public:
  explicit DetectorMeter(TINetDetector& detector) : detector_(detector) {}

  void SetDetectMode(core::DetectMode mode) override {
    switch (mode) {
      case core::DetectMode::ctLan:
        detector_.SetDetectMode(TConnectType::ctLan);
        break;
      case core::DetectMode::ctModem:
        detector_.SetDetectMode(TConnectType::ctModem);
        break;
      case core::DetectMode::ctNone:
        detector_.SetDetectMode(TConnectType::ctNone);
        break;
    }
  }
  void SetUpdateRate(int milliseconds) override {
    detector_.SetRefreshRate(static_cast<std::uint16_t>(std::clamp(milliseconds, 1, 65535)));
  }
  std::string IPAddress() const override { return detector_.IPAddress(); }
  std::string AdapterDescription() const override { return detector_.AdapterDescription(); }
  std::string AdapterAddress() const override { return detector_.AdapterAddress(); }
  std::string ConnectName() const override { return detector_.ConnectName(); }
  TStatistics Statistics() const override { return detector_.Statistics(); }

 private:
  TINetDetector& detector_;
};

}  // namespace tallyra::ui
