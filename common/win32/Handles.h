/*
 * unique_ptr aliases pair Win32 handle types with their release calls, so each handle is freed
 * when its owner goes.
 */
#pragma once
// Owners for Win32 handles.

#include <windows.h>

#include <memory>

namespace tallyra::win32 {

struct HandleCloser {
  void operator()(HANDLE h) const {
    // Both failure values are skipped, so an owner holding either never closes anything.
    if (h && h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// CreateFile reports failure as INVALID_HANDLE_VALUE, most others as null.
inline UniqueHandle OwnHandle(HANDLE h) {
  // Normalised to null so a plain truth test of the owner detects failure.
  return UniqueHandle(h == INVALID_HANDLE_VALUE ? nullptr : h);
}

struct KeyCloser {
  void operator()(HKEY key) const { RegCloseKey(key); }
};
using UniqueKey = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

struct LibraryFreer {
  void operator()(HMODULE module) const { FreeLibrary(module); }
};
using UniqueLibrary = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryFreer>;

struct WindowDestroyer {
  void operator()(HWND window) const { DestroyWindow(window); }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

}  // namespace tallyra::win32
