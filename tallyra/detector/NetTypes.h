#pragma once
// Value types of the network detector.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace tallyra {

enum class TConnectType : std::uint8_t { ctLan = 0, ctModem = 1, ctProxy = 2, ctNone = 3 };

enum class TOtherMonitorType : std::uint8_t { ctTime = 0, ctNetUse = 1, ctUnknow = 2 };

// Traffic of the followed interface. 64 bits, so sessions above 4 GiB count
// in full; a 32-bit source's readings are kept as they came.
struct TStatistics {
  std::uint64_t LastInOctets = 0;
  std::uint64_t LastOutOctets = 0;
  std::uint64_t InOctetsTotal = 0;
  std::uint64_t OutOctetsTotal = 0;
  bool operator==(const TStatistics&) const = default;
};

struct TTcpConnStatus {
  std::string LocalIP;
  std::string LocalPort;
  std::string RemoteIP;
  std::string RemotePort;
  std::string State;
  bool operator==(const TTcpConnStatus&) const = default;
};

// The traffic alarm armed by the task plan.
struct TNetMonitorInfo {
  bool Receive = false;
  std::uint32_t Samples = 0;
  bool Less = false;
  std::uint32_t Threshold = 0;
  bool operator==(const TNetMonitorInfo&) const = default;
};

class ENetDetectorError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr char kIpHelperNotLoaded[] = " Not Loaded, unable to access Net Functions";
inline constexpr char kWinsockVersionError[] = "Winsock版本错误";

}  // namespace tallyra
