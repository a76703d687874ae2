/*
 * Lets a test play the detector. The two setters record what the logic asked for, the getters
 * return public fields the test fills, and Transfer stands for traffic on the followed interface.
 */
#pragma once

#include <string>

#include "tallyra/core/MainWindowPorts.h"

namespace tallyra::core::fakes {

// A detector whose state the test sets.
class FakeDetectorPort : public DetectorPort {
 public:
  void SetMode(detector::DetectionMode detectionMode) override { mode = detectionMode; }
  void SetSamplingPeriod(int milliseconds) override { samplingPeriod = milliseconds; }
  std::string IpAddress() const override { return ip; }
  std::string AdapterDescription() const override { return description; }
  std::string AdapterPhysicalAddress() const override { return address; }
  std::string ConnectedEntryName() const override { return connectName; }
  std::string HostName() const override { return hostName; }
  detector::TrafficTotals Traffic() const override { return statistics; }

  // Traffic through the followed interface.
  void Transfer(std::uint64_t in, std::uint64_t out) {
    // The last* counters and the running totals grow by the same amounts and nothing resets them,
    // so calls add up: from zero, Transfer(100, 20) twice leaves 200 in and 40 out in both pairs.
    statistics.lastInCounter += in;
    statistics.lastOutCounter += out;
    statistics.bytesInTotal += in;
    statistics.bytesOutTotal += out;
  }

  detector::DetectionMode mode = detector::DetectionMode::NameLookup;
  int samplingPeriod = 0;
  std::string ip, description, address, connectName, hostName;
  detector::TrafficTotals statistics;
};

}  // namespace tallyra::core::fakes
