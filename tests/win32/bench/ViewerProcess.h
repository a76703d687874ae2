#pragma once
// Ledgerly.exe started from a program folder as Tallyra starts it, and what
// can be seen of it from outside: its window, controls and memory.

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "common/win32/Handles.h"

namespace tallyra::bench {

struct Memory {
  std::uint64_t privateBytes = 0;
  std::uint64_t workingSet = 0;
};

// The viewer's controls, once its main window exists.
struct ViewerWindows {
  HWND main{}, grid{}, status{}, gauge{};
};

class ViewerProcess {
 public:
  // Starts `folder`\Ledgerly.exe with `argument`; Started() says whether it did.
  ViewerProcess(const std::filesystem::path& folder, const std::wstring& argument);
  ~ViewerProcess();  // closes the viewer, or ends it when it does not close
  ViewerProcess(const ViewerProcess&) = delete;
  ViewerProcess& operator=(const ViewerProcess&) = delete;

  bool Started() const { return process_ != nullptr; }
  bool Running() const;
  HANDLE Handle() const { return process_.get(); }
  // The main window and its controls, when it is shown.
  std::optional<ViewerWindows> ShownWindows() const;
  std::optional<Memory> ReadMemory() const;

 private:
  tallyra::win32::UniqueHandle process_;
  DWORD id_ = 0;
};

}  // namespace tallyra::bench
