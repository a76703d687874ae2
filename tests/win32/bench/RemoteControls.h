#pragma once
// Reads the common controls of another process. Their messages hand text
// back through a buffer, which must lie in the owner's address space.

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>

namespace tallyra::bench {

class RemoteBuffer {
 public:
  RemoteBuffer(HANDLE process, std::size_t bytes);
  ~RemoteBuffer();
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;

  explicit operator bool() const { return address_ != nullptr; }
  char* Address() const { return static_cast<char*>(address_); }
  [[nodiscard]] bool Write(std::size_t offset, const void* from, std::size_t bytes) const;
  [[nodiscard]] bool Read(std::size_t offset, void* to, std::size_t bytes) const;

 private:
  HANDLE process_;
  void* address_;
};

// A message sent to a window that may be busy: nothing once `patienceMs` ran out.
std::optional<LRESULT> SendWithin(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                  UINT patienceMs = 1000);

// The text of one part of a status bar.
std::optional<std::wstring> StatusPartText(HANDLE process, HWND status, int part);
// The text of one cell of a list view in report mode.
std::optional<std::wstring> ListCellText(HANDLE process, HWND list, int item, int subItem);

}  // namespace tallyra::bench
