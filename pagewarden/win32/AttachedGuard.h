#pragma once

#include <windows.h>

#include <oaidl.h>

#include "pagewarden/Guard.h"
#include "pagewarden/win32/Win32BlacklistFile.h"
#include "pagewarden/win32/Win32GuardOutlet.h"
#include "pagewarden/win32/Win32InputState.h"

namespace tallyra::pagewarden::win32 {

// The guard of one browser window with its system ports, fed the window's
// browser events as they arrive at the event sink.
class AttachedGuard {
 public:
  AttachedGuard(HWND mainWindow, GuardSettings settings);
  AttachedGuard(const AttachedGuard&) = delete;
  AttachedGuard& operator=(const AttachedGuard&) = delete;

  // One DWebBrowserEvents2 event; `site` is the guard's own browser window.
  // Events it does not handle, or whose arguments are not of the expected
  // types, are left alone.
  void Dispatch(DISPID id, const DISPPARAMS& params, IUnknown* site);

 private:
  Win32BlacklistFile file_;
  Win32GuardOutlet outlet_;
  Win32InputState input_;
  Guard guard_;
};

}  // namespace tallyra::pagewarden::win32
