#pragma once

#include <windows.h>

#include "common/platform/HandOffQueue.h"
#include "common/win32/Handles.h"

namespace tallyra::win32 {

// Hands calls to the thread that created it through a message-only window;
// that thread's message loop runs them.
class Win32UiThread : public HandOffQueue {
 public:
  Win32UiThread();
  ~Win32UiThread() override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND window_ = nullptr;
};

}  // namespace tallyra::win32
