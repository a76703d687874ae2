/*
 * Adapts the network detector to core::MeterDetector: each of the core's detect modes is
 * translated to a detector mode, the update rate is clamped into the detector's 16-bit sampling
 * period, and every query is passed straight through. It holds only a reference, so the detector
 * must outlive this object.
 */
#pragma once
// The network detector as the main-window logic sees it.

#include <algorithm>

#include "tallyra/core/MainFormPorts.h"
#include "tallyra/detector/NetworkDetector.h"

namespace tallyra::ui {

class DetectorMeter : public core::MeterDetector {
 public:
  explicit DetectorMeter(detector::NetworkDetector& detector) : detector_(detector) {}

  // ctNone selects name lookup, not the absence of detection.
  void SetDetectMode(core::DetectMode mode) override {
    switch (mode) {
      case core::DetectMode::ctLan:
        detector_.SetMode(detector::DetectionMode::Lan);
        break;
      case core::DetectMode::ctModem:
        detector_.SetMode(detector::DetectionMode::Dialup);
        break;
      case core::DetectMode::ctNone:
        detector_.SetMode(detector::DetectionMode::NameLookup);
        break;
    }
  }
  // The clamp keeps the cast from wrapping: 0 or a negative rate becomes 1, and 100000 becomes
  // 65535.
  void SetUpdateRate(int milliseconds) override {
    detector_.SetSamplingPeriod(static_cast<std::uint16_t>(std::clamp(milliseconds, 1, 65535)));
  }
  std::string IPAddress() const override { return detector_.IpAddress(); }
  std::string AdapterDescription() const override { return detector_.AdapterDescription(); }
  std::string AdapterAddress() const override { return detector_.AdapterPhysicalAddress(); }
  std::string ConnectName() const override { return detector_.ConnectedEntryName(); }
  detector::TrafficTotals Statistics() const override { return detector_.Traffic(); }

 private:
  detector::NetworkDetector& detector_;
};

}  // namespace tallyra::ui
