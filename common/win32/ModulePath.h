#pragma once

#include <windows.h>

#include <string>

namespace tallyra::win32 {

// Full path of a loaded module (the running program by default), however
// long; empty when the system cannot tell.
std::wstring ModulePath(HMODULE module = nullptr);

}  // namespace tallyra::win32
