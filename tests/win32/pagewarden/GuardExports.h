#pragma once
// The guard library's registration exports, called as regsvr32 would.

#include <windows.h>

namespace tallyra::pagewarden::testing {

// Calls `name` (DllRegisterServer, DllUnregisterServer) in the loaded
// `library`; E_NOTIMPL when the library has no such export.
inline HRESULT CallGuardExport(HMODULE library, const char* name) {
  const auto function = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
      reinterpret_cast<void*>(GetProcAddress(library, name)));
  return function ? function() : E_NOTIMPL;
}

}  // namespace tallyra::pagewarden::testing
