/*
 * Loads a library by path and lets callers call its exports by name with one of two fixed
 * signatures. A failed load returns the system error code and its message instead of a library.
 */
#include "common/win32/Win32Libraries.h"

#include <windows.h>

#include "common/win32/Handles.h"
#include "common/win32/Wide.h"

namespace tallyra::win32 {
namespace {

class Win32LoadedLibrary : public LoadedLibrary {
 public:
  // handle_ keeps the module handle after KeepUntilProcessEnd releases owner_, so exports can
  // still be found.
  explicit Win32LoadedLibrary(UniqueLibrary module)
      : handle_(module.get()), owner_(std::move(module)) {}

  std::optional<std::int32_t> CallStatusExport(const char* name) override {
    using Proc = HRESULT(__stdcall*)();
    const auto proc = Find<Proc>(name);
    // A missing export gives nullopt; otherwise the export's HRESULT is returned unchanged.
    if (!proc) return std::nullopt;
    return proc();
  }

  bool CallWithPointer(const char* name, void* argument) override {
    using Proc = void*(__cdecl*)(void*);
    const auto proc = Find<Proc>(name);
    if (!proc) return false;
    // The export's return value is discarded, so true only means the export was found.
    proc(argument);
    return true;
  }

  // The handle is dropped, not freed: the system frees the library when the
  // process ends.
  void KeepUntilProcessEnd() override { static_cast<void>(owner_.release()); }

 private:
  template <typename Proc>
  Proc Find(const char* name) const {
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(handle_, name)));
  }

  HMODULE handle_;
  UniqueLibrary owner_;
};

}  // namespace

LibraryLoad Win32Libraries::Load(const std::string& path) {
  UniqueLibrary module(
      LoadLibraryExW(ToWide(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
  if (!module) {
    const DWORD error = GetLastError();
    return {nullptr, error, SystemErrorText(error)};
  }
  return {std::make_unique<Win32LoadedLibrary>(std::move(module)), 0, {}};
}

}  // namespace tallyra::win32
