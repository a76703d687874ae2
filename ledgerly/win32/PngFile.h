#pragma once
// A bitmap written to a PNG file by the system's imaging component (WIC).

#include <windows.h>

#include <string>

namespace tallyra::ledgerly::win32 {

// Writes `bitmap` (a 32-bit DIB section) to `path`, replacing it. Needs COM
// initialised on the thread. Returns the first failure's HRESULT, or S_OK.
[[nodiscard]] HRESULT SavePng(HBITMAP bitmap, const std::wstring& path);

}  // namespace tallyra::ledgerly::win32
