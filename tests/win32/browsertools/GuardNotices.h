#pragma once
// Sends what a browser guard sends to the main window: WM_COPYDATA.

#include <windows.h>

#include <string>

namespace tallyra::e2e {

// The message's result, 0 when it was not answered within 10 s.
inline LRESULT SendCopyData(HWND window, ULONG_PTR tag, const std::string& bytes) {
  COPYDATASTRUCT data{tag, static_cast<DWORD>(bytes.size()), const_cast<char*>(bytes.data())};
  DWORD_PTR result = 0;
  SendMessageTimeoutA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 10000,
                      &result);
  return static_cast<LRESULT>(result);
}

}  // namespace tallyra::e2e
