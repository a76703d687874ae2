#pragma once
// The IP statistics services the detector reads.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tallyra::detector {

struct AdapterInfo {
  std::uint32_t index = 0;
  std::string description;
  std::vector<std::uint8_t> physicalAddress;  // the length the adapter reports
  std::string ipAddress;                      // first address text, empty when none
  std::string gatewayAddress;                 // first gateway text, empty when none
};

struct InterfaceCounters {
  std::uint32_t index = 0;
  std::uint64_t inOctets = 0;
  std::uint64_t outOctets = 0;
  bool wide = true;  // false: 32-bit counters that wrap at 2^32
  bool up = true;    // the interface is operational
};

struct TcpRow {
  std::uint32_t state = 0;                     // the TCP table's state number, 1..12
  std::array<std::uint8_t, 4> localAddress{};  // network order
  std::uint16_t localPort = 0;                 // host order
  std::array<std::uint8_t, 4> remoteAddress{};
  std::uint16_t remotePort = 0;
};

// Each Read* fills `rows` (reusing its storage) and returns false when the
// table cannot be read. Safe from any thread.
class IpHelper {
 public:
  virtual ~IpHelper() = default;
  // Whether the library and its adapter list function were found.
  virtual bool Loaded() const = 0;
  virtual bool ReadAdapters(std::vector<AdapterInfo>& rows) = 0;
  virtual bool ReadInterfaces(std::vector<InterfaceCounters>& rows) = 0;
  // One interface's row, as ReadInterfaces would give it: far cheaper where
  // the table is long. False when it cannot be read or is gone.
  virtual bool ReadInterface(std::uint32_t index, InterfaceCounters& row) = 0;
  // Sorted by local address and port.
  virtual bool ReadTcpTable(std::vector<TcpRow>& rows) = 0;
};

}  // namespace tallyra::detector
