/*
 * Finds module paths with buffers grown until the answer fits, and derives short and folder forms
 * from them.
 */
#include "common/win32/ModulePath.h"

#include "common/win32/Wide.h"

namespace tallyra::win32 {

std::wstring ModulePath(HMODULE module) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    // A full buffer means truncation; a 300-character path fills 260, then fits in 520.
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring ShortPath(const std::wstring& path) {
  DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (size == 0) return path;
  std::wstring shortPath(size, L'\0');
  size = GetShortPathNameW(path.c_str(), shortPath.data(), size);
  // The second call returns the length without NUL; a size not below the buffer means the answer
  // changed between calls.
  if (size == 0 || size >= shortPath.size()) return path;
  shortPath.resize(size);
  return shortPath;
}

std::wstring ModulePathForOldLoaders(HMODULE module) {
  const std::wstring path = ModulePath(module);
  return path.size() < MAX_PATH ? path : ShortPath(path);
}

std::filesystem::path ModuleFolder(HMODULE module) {
  std::wstring path = ModulePath(module);
  if (path.empty()) return {};
  return std::filesystem::path(path).parent_path();
}

std::string ProgramFolder() {
  std::filesystem::path folder = ModuleFolder();
  if (folder.empty()) return {};
  // Appending an empty part adds the trailing backslash.
  return FromWide((folder / L"").wstring());
}

}  // namespace tallyra::win32
