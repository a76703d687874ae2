#pragma once

#include <windows.h>

namespace tallyra::pagewarden::win32 {

// Live objects and LockServer locks, one count for DllCanUnloadNow.
void LockModule() noexcept;
void UnlockModule() noexcept;
[[nodiscard]] bool ModuleInUse() noexcept;

// This library, found from an address inside it, so DllMain need not keep it.
[[nodiscard]] HMODULE ThisModule() noexcept;

}  // namespace tallyra::pagewarden::win32
