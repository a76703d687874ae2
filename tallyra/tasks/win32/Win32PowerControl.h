#pragma once
// Shutting down and restarting Windows, and the stand-in the end-to-end
// tests put in its place.

#include <memory>
#include <string>

#include "tallyra/tasks/MachinePorts.h"

namespace tallyra::tasks::win32 {

// Enables the shutdown privilege, then asks Windows to power off or restart,
// forcing programs to close.
class Win32PowerControl final : public PowerControl {
 public:
  MachineResult PowerOff() override;
  MachineResult Restart() override;
};

// Appends "power off" or "restart" to a file and touches nothing else.
class PowerCallRecorder final : public PowerControl {
 public:
  explicit PowerCallRecorder(std::wstring path) : path_(std::move(path)) {}
  MachineResult PowerOff() override;
  MachineResult Restart() override;

 private:
  MachineResult Record(const char* call);
  std::wstring path_;
};

// The variable that swaps in the recorder: a machine under test (Wine ends
// every program of its prefix at a real shutdown) must never be shut down.
inline constexpr wchar_t kPowerLogVariable[] = L"TALLYRA_TEST_POWER_LOG";

// The recorder when kPowerLogVariable names a file, else the real control.
std::unique_ptr<PowerControl> MakePowerControl();

}  // namespace tallyra::tasks::win32
