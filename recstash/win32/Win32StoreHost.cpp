#include "recstash/win32/Win32StoreHost.h"

#include <windows.h>

#include <lmcons.h>

#include <string>

#include "common/win32/Wide.h"
#include "recstash/StoreError.h"

namespace tallyra::recstash::win32 {

std::filesystem::path Win32StoreHost::ProgramFolder() const {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) throw StoreError(tallyra::win32::SystemErrorText(GetLastError()));
    if (n < path.size()) {
      path.resize(n);
      return std::filesystem::path(path).parent_path();
    }
    path.resize(path.size() * 2);
  }
}

std::string Win32StoreHost::UserName() const {
  wchar_t name[UNLEN + 1];
  DWORD size = UNLEN + 1;
  if (!GetUserNameW(name, &size) || size == 0) return {};
  return tallyra::win32::FromWide(std::wstring_view(name, size - 1));
}

}  // namespace tallyra::recstash::win32
