#pragma once
// Where a loaded module lives, for files that sit beside the program.

#include <windows.h>

#include <filesystem>
#include <string>

namespace tallyra::win32 {

// Full path of a loaded module (the running program by default), however
// long; empty when the system cannot tell.
std::wstring ModulePath(HMODULE module = nullptr);

// The path's short (8.3) form, or the path itself where it has none.
std::wstring ShortPath(const std::wstring& path);

// The module's path as functions limited to MAX_PATH characters take it
// (the type library loader searches with a buffer of that size): the short
// form of a longer path.
std::wstring ModulePathForOldLoaders(HMODULE module);

// The folder holding the module; empty when the system cannot tell.
std::filesystem::path ModuleFolder(HMODULE module = nullptr);

// The running program's folder in UTF-8, ending in a backslash; empty when
// the system cannot tell.
std::string ProgramFolder();

}  // namespace tallyra::win32
