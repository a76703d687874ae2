#pragma once

#include <windows.h>

namespace tallyra::pagewarden::win32 {

// DllRegisterServer: the class's keys from this file's own type library,
// then the type library itself.
[[nodiscard]] HRESULT RegisterServer();
// DllUnregisterServer: the class's keys go; the type library stays.
[[nodiscard]] HRESULT UnregisterServer();
// DllInstall "machine", for the setup program run as administrator: the
// class's keys under the machine's classes (HKEY_CLASSES_ROOT of every
// user), the type library, the browser's helper-object entry, and last the
// mark by which the main program leaves this registration alone.
[[nodiscard]] HRESULT InstallForAllUsers();
// Its undoing: the class's keys under the machine's classes go, mark and
// all; the type library and the helper-object entry stay, as they do when
// the main program unregisters.
[[nodiscard]] HRESULT UninstallForAllUsers();

}  // namespace tallyra::pagewarden::win32
