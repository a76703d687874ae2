/*
 * A test detector for the MeterDetector interface. Its setters keep the requested detect mode and
 * update rate, and its getters return what the test set; this interface has no host name.
 */
#pragma once

#include <string>

#include "tallyra/core/MainFormPorts.h"

namespace tallyra::core::fakes {

// A detector whose state the test sets.
class FakeMeterDetector : public MeterDetector {
 public:
  void SetDetectMode(DetectMode detectMode) override { mode = detectMode; }
  void SetUpdateRate(int milliseconds) override { updateRate = milliseconds; }
  std::string IPAddress() const override { return ip; }
  std::string AdapterDescription() const override { return description; }
  std::string AdapterAddress() const override { return address; }
  std::string ConnectName() const override { return connectName; }
  detector::TrafficTotals Statistics() const override { return statistics; }

  // Traffic through the followed interface.
  void Transfer(std::uint64_t in, std::uint64_t out) {
    // Both counter pairs rise together and accumulate across calls.
    statistics.lastInCounter += in;
    statistics.lastOutCounter += out;
    statistics.bytesInTotal += in;
    statistics.bytesOutTotal += out;
  }

  // These stay at ctNone and 0 until the logic sets them.
  DetectMode mode = DetectMode::ctNone;
  int updateRate = 0;
  std::string ip, description, address, connectName;
  detector::TrafficTotals statistics;
};

}  // namespace tallyra::core::fakes
