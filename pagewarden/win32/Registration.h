#pragma once

#include <windows.h>

namespace tallyra::pagewarden::win32 {

// DllRegisterServer: the class's keys from this file's own type library,
// then the type library itself.
[[nodiscard]] HRESULT RegisterServer();
// DllUnregisterServer: the class's keys go; the type library stays.
[[nodiscard]] HRESULT UnregisterServer();

}  // namespace tallyra::pagewarden::win32
