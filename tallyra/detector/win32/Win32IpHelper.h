#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "tallyra/detector/IpHelper.h"

namespace tallyra::detector::win32 {

// IP Helper looked up by name in "IPHLPAPI.DLL", which is loaded once per
// process. 64-bit interface counters where the system has GetIfTable2.
class Win32IpHelper : public IpHelper {
 public:
  bool Loaded() const override;
  bool ReadAdapters(std::vector<AdapterInfo>& rows) override;
  bool ReadInterfaces(std::vector<InterfaceCounters>& rows) override;
  bool ReadInterface(std::uint32_t index, InterfaceCounters& row) override;
  bool ReadTcpTable(std::vector<TcpRow>& rows) override;

 private:
  std::mutex mutex_;
  // Kept between reads so a steady table costs no allocation.
  std::vector<std::uint64_t> adapterBuffer_;
  std::vector<std::uint64_t> tableBuffer_;
  // Each interface's locally unique identifier from the last table read: the
  // system finds a row by it directly, where an index costs a lookup first.
  std::unordered_map<std::uint32_t, std::uint64_t> luids_;
};

}  // namespace tallyra::detector::win32
