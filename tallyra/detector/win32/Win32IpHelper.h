#pragma once

#include <mutex>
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
  bool ReadTcpTable(std::vector<TcpRow>& rows) override;

 private:
  std::mutex mutex_;
  // Kept between reads so a steady table costs no allocation.
  std::vector<std::uint64_t> adapterBuffer_;
  std::vector<std::uint64_t> tableBuffer_;
};

}  // namespace tallyra::detector::win32
