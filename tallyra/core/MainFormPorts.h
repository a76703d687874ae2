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
#include "tallyra/detector/TrafficTotals.h"

namespace tallyra::core {

// The network detector's connection types as the settings choose them.
enum class DetectMode { ctLan, ctModem, ctNone };

// The part of the network detector the main window drives and asks.
class MeterDetector {
 public:
  virtual ~MeterDetector() = default;
  virtual void SetDetectMode(DetectMode mode) = 0;
  virtual void SetUpdateRate(int milliseconds) = 0;
  virtual std::string IPAddress() const = 0;
  virtual std::string AdapterDescription() const = 0;
  virtual std::string AdapterAddress() const = 0;
  virtual std::string ConnectName() const = 0;
  virtual detector::TrafficTotals Statistics() const = 0;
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
  MeterDetector& detector;
  // Full path of the running program, e.g. "C:\Tallyra\Tallyra.exe".
  std::string programPath;
};

}  // namespace tallyra::core
