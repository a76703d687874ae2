#pragma once
// Fakes of every system port Tallyra.exe's composition takes, for the
// native composition tests and the window tests under Wine alike. The
// machine has one LAN adapter; the test moves its counters.

#include <cstdint>
#include <string>

#include "common/IniFile.h"
#include "common/fakes/FakeClock.h"
#include "common/fakes/FakeShell.h"
#include "common/fakes/FakeSystemServices.h"
#include "common/fakes/MemoryFileSystem.h"
#include "common/fakes/MemoryRegistry.h"
#include "tallyra/core/fakes/FakeRecordsStore.h"
#include "tallyra/core/fakes/InlineRecords.h"
#include "tallyra/core/fakes/RecordingWindow.h"
#include "tallyra/detector/fakes/FakeIpHelper.h"
#include "tallyra/detector/fakes/FakeNameResolver.h"
#include "tallyra/ui/Program.h"

#ifdef _WIN32
#include "common/win32/AnsiCodec.h"
#else
#include "common/posix/GbkCodec.h"
#endif

namespace tallyra::test {

struct ProgramFakes {
#ifdef _WIN32
  using Codec = win32::AnsiCodec;
#else
  using Codec = GbkCodec;
#endif
  static constexpr const char* kIni = "C:\\Tallyra\\Tallyra.ini";
  static constexpr std::uint32_t kLanIndex = 5;
  static constexpr const char* kLanIp = "192.168.5.20";

  ProgramFakes() {
    resolver.SetAddresses("testhost", {kLanIp});
    // Sampling every 5 ms keeps the tests short.
    files.Put(kIni, "[Options]\r\nSpeed=5\r\n");
    PlugCable();
    SetCounters(0, 0);
  }

  ui::ProgramPorts Ports(UiThread& ui) {
    return ui::ProgramPorts{{clock, regional, files, locks, codec, registry, shell},
                            programs,
                            internet,
                            records,
                            ui,
                            ipHelper,
                            resolver,
                            {},
                            parts,
                            "C:\\Tallyra\\Tallyra.exe"};
  }

  // The LAN rule finds the adapter online while its gateway is set.
  void PlugCable() {
    ipHelper.SetAdapters({detector::AdapterInfo{
        kLanIndex, "Realtek PCIe GbE", {0, 0x1a, 0x2b}, kLanIp, "192.168.5.1"}});
  }
  void PullCable() {
    ipHelper.SetAdapters(
        {detector::AdapterInfo{kLanIndex, "Realtek PCIe GbE", {0, 0x1a, 0x2b}, kLanIp, ""}});
  }
  // The adapter's octet counters as the interface table shows them.
  void SetCounters(std::uint64_t in, std::uint64_t out) {
    ipHelper.SetInterfaces({detector::InterfaceCounters{kLanIndex, in, out, true}});
  }
  IniFile Ini() { return IniFile(IniPorts{files, locks, codec}, kIni); }
  std::string Option(std::string_view key) { return Ini().ReadString("Options", key, "<none>"); }

  fakes::FakeClock clock{*LocalDateTime::FromFields({2024, 3, 10, 9, 30, 0, 0})};
  fakes::FakeRegionalSettings regional;
  fakes::MemoryFileSystem files;
  fakes::InProcessLocks locks;
  Codec codec;
  fakes::MemoryRegistry registry;
  fakes::FakeShell shell;
  fakes::FakeProgramStarter programs;
  fakes::FakeInternetConnection internet;
  core::fakes::FakeRecordsStore store;
  core::PendingRecords pending{files, "C:\\Tallyra\\data\\conn.pending"};
  core::fakes::InlineRecords records{store, pending};
  detector::fakes::FakeIpHelper ipHelper;
  detector::fakes::FakeNameResolver resolver;
  std::vector<std::string> partsLog;
  // The planned parts and the process exit, logging into partsLog.
  core::fakes::RecordingParts parts{partsLog};
};

}  // namespace tallyra::test
