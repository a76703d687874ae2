#pragma once

#include <windows.h>

#include "common/platform/Shell.h"

namespace tallyra::win32 {

// ShellExecute with the default verb; `owner` parents any dialog it shows.
class Win32Shell : public Shell {
 public:
  explicit Win32Shell(HWND owner = nullptr) : owner_(owner) {}
  void SetOwner(HWND owner) { owner_ = owner; }
  bool Open(std::string_view path) override;

 private:
  HWND owner_;
};

}  // namespace tallyra::win32
