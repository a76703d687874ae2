#pragma once
// Everything the main-window logic needs from the system and from the parts
// built around it.

#include <string>
#include <string_view>

#include "common/platform/Clock.h"
#include "common/platform/FileSystem.h"
#include "common/platform/Registry.h"
#include "common/platform/Shell.h"
#include "common/platform/TextCodec.h"
#include "tallyra/detector/DetectionMode.h"
#include "tallyra/detector/TrafficTotals.h"

namespace tallyra::core {

// The part of the network detector the metering logic drives and asks.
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

// The system services the main-window logic uses directly.
struct SystemPorts {
  Clock& clock;
  const RegionalSettings& regional;
  FileSystem& files;
  LockProvider& locks;
  const TextCodec& codec;
  Registry& registry;
  Shell& shell;
};

struct MainFormPorts : SystemPorts {
  DetectorPort& detector;
  // Full path of the running program, e.g. "C:\Tallyra\Tallyra.exe".
  std::string programPath;
};

}  // namespace tallyra::core
