// The idle benchmark's reference, not a test: makes the reads that Tallyra's
// sampling thread makes while online and idle, and nothing else, until it is
// ended. It follows the adapter that the LAN rule picks; each period it reads
// that interface alone, and every twentieth period the interface table and
// the adapter list instead, as the sampling cycle does.
// Usage: sampling_floor_probe.exe [PERIOD_MS]  (500 when not given)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tallyra/detector/AdapterRules.h"
#include "tallyra/detector/win32/Win32IpHelper.h"

int wmain(int argc, wchar_t** argv) {
  using namespace tallyra::detector;
  const DWORD period = argc > 1 ? static_cast<DWORD>(_wtoi(argv[1])) : 500;
  win32::Win32IpHelper ipHelper;
  std::vector<InterfaceCounters> interfaces;
  std::vector<AdapterInfo> adapters;
  if (!ipHelper.ReadInterfaces(interfaces) || !ipHelper.ReadAdapters(adapters)) {
    std::fprintf(stderr, "the interface table or the adapter list cannot be read\n");
    return 1;
  }
  const Verdict verdict = LanRule(&adapters);
  if (!verdict.update.adapterIndex) {
    std::fprintf(stderr, "no adapter is online by the LAN rule\n");
    return 1;
  }
  const std::uint32_t followed = *verdict.update.adapterIndex;
  std::printf("following interface %u every %lu ms\n", followed, period);
  std::fflush(stdout);
  InterfaceCounters row;
  for (unsigned cycle = 1;; ++cycle) {
    Sleep(period);
    if (cycle % 20 == 0) {
      if (!ipHelper.ReadInterfaces(interfaces) || !ipHelper.ReadAdapters(adapters)) return 1;
    } else if (!ipHelper.ReadInterface(followed, row)) {
      return 1;
    }
  }
}
