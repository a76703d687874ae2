#include "common/win32/ModulePath.h"

#include "common/win32/Wide.h"

namespace tallyra::win32 {

std::wstring ModulePath(HMODULE module) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::filesystem::path ModuleFolder(HMODULE module) {
  std::wstring path = ModulePath(module);
  if (path.empty()) return {};
  return std::filesystem::path(path).parent_path();
}

std::string ProgramFolder() {
  std::filesystem::path folder = ModuleFolder();
  if (folder.empty()) return {};
  return FromWide((folder / L"").wstring());
}

}  // namespace tallyra::win32
