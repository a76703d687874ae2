/*
 * Makes, lists and removes one temporary folder per TempFolder. The constructor names it by
 * process id and a process-wide counter, and Listing joins the sorted names with spaces. The
 * destructor clears read-only marks, deletes the files, then removes the folder, which succeeds
 * only once nothing is left in it.
 */
#include "tests/win32/common/TempFolder.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "common/win32/Wide.h"

namespace tallyra::win32 {
namespace {

template <typename Visit>
void ForEachFile(const std::string& folder, Visit visit) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(ToWide(folder + "\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    std::wstring name = data.cFileName;
    if (name != L"." && name != L"..") visit(FromWide(name));
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

}  // namespace

TempFolder::TempFolder() {
  // Gives two folders of one process different names, for example TallyraTest.1234.0 then
  // TallyraTest.1234.1.
  static std::atomic<int> counter{0};
  wchar_t base[MAX_PATH];
  GetTempPathW(MAX_PATH, base);
  path_ = FromWide(base) + "TallyraTest." + std::to_string(GetCurrentProcessId()) + "." +
          std::to_string(counter++);
  CreateDirectoryW(ToWide(path_).c_str(), nullptr);
}

TempFolder::~TempFolder() {
  ForEachFile(path_, [&](const std::string& name) {
    std::wstring file = ToWide(File(name));
    // DeleteFileW fails on a read-only file, hence the attribute reset.
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(file.c_str());
  });
  RemoveDirectoryW(ToWide(path_).c_str());
}

std::string TempFolder::Listing() const {
  std::vector<std::string> names;
  ForEachFile(path_, [&](const std::string& name) { names.push_back(name); });
  std::sort(names.begin(), names.end());
  std::string out;
  for (const auto& name : names) out += (out.empty() ? "" : " ") + name;
  return out;
}

}  // namespace tallyra::win32
