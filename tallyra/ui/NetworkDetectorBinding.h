/*
 * Serves core::DetectorPort from the real network detector by forwarding each call. It holds only
 * a reference, so the detector must outlive the binding. The only conversion is the sampling
 * period.
 */
#pragma once
// The metering logic's DetectorPort served by the real network detector.

#include <algorithm>

#include "tallyra/core/DetectorPort.h"
#include "tallyra/detector/NetworkDetector.h"

namespace tallyra::ui {

class NetworkDetectorBinding : public core::DetectorPort {
 public:
  explicit NetworkDetectorBinding(detector::NetworkDetector& detector) : detector_(detector) {}

  void SetMode(detector::DetectionMode mode) override { detector_.SetMode(mode); }
  // An int outside 1..65535 is clamped before the narrowing cast, so 0 becomes 1 and 70000 becomes
  // 65535 instead of wrapping.
  void SetSamplingPeriod(int milliseconds) override {
    detector_.SetSamplingPeriod(static_cast<std::uint16_t>(std::clamp(milliseconds, 1, 65535)));
  }
  std::string IpAddress() const override { return detector_.IpAddress(); }
  std::string AdapterDescription() const override { return detector_.AdapterDescription(); }
  std::string AdapterPhysicalAddress() const override { return detector_.AdapterPhysicalAddress(); }
  std::string ConnectedEntryName() const override { return detector_.ConnectedEntryName(); }
  std::string HostName() const override { return detector_.HostName(); }
  detector::TrafficTotals Traffic() const override { return detector_.Traffic(); }

 private:
  detector::NetworkDetector& detector_;
};

}  // namespace tallyra::ui
