#include "common/win32/Win32FileSystem.h"

#include <windows.h>

#include <cwctype>
#include <string>

#include "common/win32/Handles.h"
#include "common/win32/Wide.h"

namespace tallyra::win32 {

std::optional<std::string> Win32FileSystem::ReadFile(std::string_view path) const {
  UniqueHandle file = OwnHandle(CreateFileW(
      ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > 0x7FFFFFFF) return std::nullopt;
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!bytes.empty() &&
      !::ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
    return std::nullopt;
  bytes.resize(read);
  return bytes;
}

namespace {

// Another process reading the file at this moment makes the replace fail
// for as long as it holds the file open, which is short for every reader of
// ours and the system's profile functions.
bool ReplaceFile(const std::wstring& temp, const std::wstring& target) {
  constexpr int kAttempts = 40;
  for (int attempt = 1;; ++attempt) {
    if (MoveFileExW(temp.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    DWORD error = GetLastError();
    if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || attempt == kAttempts)
      return false;
    Sleep(50);
  }
}

}  // namespace

bool Win32FileSystem::WriteFileAtomically(std::string_view path, std::string_view bytes) {
  std::wstring target = ToWide(path);
  // A read-only file is not to be replaced (Wine would), nor a folder.
  DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return false;
  std::wstring temp = ToWide(TemporaryFileOf(path, GetCurrentProcessId(), GetCurrentThreadId()));
  {
    UniqueHandle file = OwnHandle(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr,
                                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    bool ok = (bytes.empty() || ::WriteFile(file.get(), bytes.data(),
                                            static_cast<DWORD>(bytes.size()), &written, nullptr)) &&
              written == bytes.size() && FlushFileBuffers(file.get());
    if (!ok) {
      file.reset();
      DeleteFileW(temp.c_str());
      return false;
    }
  }
  if (!ReplaceFile(temp, target)) {
    DeleteFileW(temp.c_str());
    return false;
  }
  return true;
}

bool Win32FileSystem::FileExists(std::string_view path) const {
  DWORD attributes = GetFileAttributesW(ToWide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::MakeDirectory(std::string_view path) {
  return CreateDirectoryW(ToWide(path).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

std::vector<std::string> Win32FileSystem::FileNames(std::string_view folder) const {
  std::vector<std::string> names;
  struct SearchCloser {
    void operator()(HANDLE search) const { FindClose(search); }
  };
  WIN32_FIND_DATAW found;
  HANDLE first = FindFirstFileW((ToWide(folder) + L"\\*").c_str(), &found);
  if (first == INVALID_HANDLE_VALUE) return names;
  const std::unique_ptr<void, SearchCloser> search(first);
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      names.push_back(FromWide(found.cFileName));
  } while (FindNextFileW(search.get(), &found));
  return names;
}

bool Win32FileSystem::RemoveFile(std::string_view path) {
  return DeleteFileW(ToWide(path).c_str()) != FALSE;
}

namespace {

class MutexLock : public CrossProcessLock {
 public:
  explicit MutexLock(UniqueHandle mutex) : mutex_(std::move(mutex)) {}
  ~MutexLock() override { ReleaseMutex(mutex_.get()); }

 private:
  UniqueHandle mutex_;
};

}  // namespace

std::unique_ptr<CrossProcessLock> Win32Locks::Acquire(std::string_view resource) {
  // Mutex names cannot hold backslashes: name the lock by a hash of the
  // lower-cased resource.
  std::wstring wide = ToWide(resource);
  std::uint64_t hash = 14695981039346656037ull;
  for (wchar_t c : wide) {
    hash ^= static_cast<std::uint64_t>(std::towlower(c == L'/' ? L'\\' : c));
    hash *= 1099511628211ull;
  }
  wchar_t name[64];
  swprintf(name, 64, L"Local\\Tallyra.Lock.%016llx", static_cast<unsigned long long>(hash));
  UniqueHandle mutex(CreateMutexW(nullptr, FALSE, name));
  if (!mutex) return nullptr;
  DWORD wait = WaitForSingleObject(mutex.get(), INFINITE);
  if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) return nullptr;
  return std::make_unique<MutexLock>(std::move(mutex));
}

}  // namespace tallyra::win32
