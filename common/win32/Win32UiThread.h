#pragma once

#include <windows.h>

#include "common/platform/HandOffQueue.h"
#include "common/win32/Window.h"

namespace tallyra::win32 {

// Hands calls to the thread that created it through a message-only window;
// that thread's message loop runs them.
class Win32UiThread : public HandOffQueue, private Window {
 public:
  Win32UiThread();

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Set before any worker can wake it, and kept after the window is gone:
  // a late wake then fails to post instead of reading a changing handle.
  HWND target_ = nullptr;
};

}  // namespace tallyra::win32
