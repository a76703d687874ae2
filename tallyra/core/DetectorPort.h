#pragma once
// The part of the network detector the metering logic drives and asks.

#include <string>

#include "tallyra/detector/DetectionMode.h"
#include "tallyra/detector/TrafficTotals.h"

namespace tallyra::core {

class DetectorPort {
 public:
  virtual ~DetectorPort() = default;
  virtual void SetMode(detector::DetectionMode mode) = 0;
  virtual void SetSamplingPeriod(int milliseconds) = 0;
  virtual std::string IpAddress() const = 0;
  virtual std::string AdapterDescription() const = 0;
  virtual std::string AdapterPhysicalAddress() const = 0;
  virtual std::string ConnectedEntryName() const = 0;
  virtual std::string HostName() const = 0;
  virtual detector::TrafficTotals Traffic() const = 0;
};

}  // namespace tallyra::core
