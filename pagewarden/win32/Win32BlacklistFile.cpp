/*
 * Reads the blacklist file, returning only its stamp when the size and last-write time match the
 * known stamp.
 */
#include "pagewarden/win32/Win32BlacklistFile.h"

#include <windows.h>

#include <limits>

#include "common/win32/Handles.h"
#include "common/win32/Wide.h"

namespace tallyra::pagewarden::win32 {

FileSnapshot Win32BlacklistFile::Read(std::string_view path,
                                      const std::optional<FileStamp>& known) const {
  using tallyra::win32::OwnHandle;
  auto file = OwnHandle(CreateFileW(tallyra::win32::ToWide(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  // Each failure returns a default FileSnapshot: open, file information, a size too large, or the
  // read itself.
  if (!file) return {};
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.get(), &info)) return {};
  FileSnapshot snapshot;
  // The 32-bit halves are joined into one value; for example, a high half of 1 and a low half of 0
  // give 4294967296.
  snapshot.stamp.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  snapshot.stamp.lastWrite = (std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                             info.ftLastWriteTime.dwLowDateTime;
  // An optional equals a stamp only when it holds one equal to it, so with no known stamp the file
  // is always read.
  if (known == snapshot.stamp) {
    snapshot.state = FileSnapshot::State::Unchanged;
    return snapshot;
  }
  // ReadFile takes a DWORD count, so a file of 4 GiB or more is refused rather than cut short.
  if (snapshot.stamp.size > std::numeric_limits<DWORD>::max()) return {};
  snapshot.bytes.resize(static_cast<std::size_t>(snapshot.stamp.size));
  DWORD done = 0;
  if (!ReadFile(file.get(), snapshot.bytes.data(), static_cast<DWORD>(snapshot.bytes.size()), &done,
                nullptr))
    return {};
  // The buffer is trimmed to the bytes actually read, in case the file shrank after its size was
  // taken.
  snapshot.bytes.resize(done);
  snapshot.state = FileSnapshot::State::Read;
  return snapshot;
}

}  // namespace tallyra::pagewarden::win32
