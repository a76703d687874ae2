#pragma once
// Runs this thread's window messages (and so the calls handed to it) while
// `busy` holds. Peeks rather than gets: an earlier test's window may have
// left a WM_QUIT behind.

#include <windows.h>

#include <functional>

namespace tallyra::ledgerly::win32 {

inline void PumpMessagesWhile(const std::function<bool()>& busy) {
  MSG message;
  while (busy()) {
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
      DispatchMessageW(&message);
    else
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
  }
}

}  // namespace tallyra::ledgerly::win32
