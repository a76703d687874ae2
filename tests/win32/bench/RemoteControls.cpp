/*
 * Reads text from controls owned by another process. It allocates a buffer inside that process,
 * writes any request structure and an empty string there, and sends the control's get-text message
 * with the buffer's remote address. It then copies the text back. Every send has a timeout, so a
 * hung target yields nullopt instead of blocking.
 */
#include "tests/win32/bench/RemoteControls.h"

#include <commctrl.h>

#include <vector>

namespace tallyra::bench {
namespace {

constexpr std::size_t kTextChars = 512;

std::optional<std::wstring> ReadText(const RemoteBuffer& buffer, std::size_t offset) {
  // The extra zeroed character terminates the string even when the remote text fills all
  // kTextChars.
  std::vector<wchar_t> text(kTextChars + 1, L'\0');
  if (!buffer.Read(offset, text.data(), kTextChars * sizeof(wchar_t))) return std::nullopt;
  return std::wstring(text.data());
}

}  // namespace

// address_ is null when the allocation fails; callers check operator bool first.
RemoteBuffer::RemoteBuffer(HANDLE process, std::size_t bytes)
    : process_(process),
      address_(VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}

RemoteBuffer::~RemoteBuffer() {
  if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
}

bool RemoteBuffer::Write(std::size_t offset, const void* from, std::size_t bytes) const {
  SIZE_T done = 0;
  // A partial write counts as failure, and so does a partial read below.
  return WriteProcessMemory(process_, Address() + offset, from, bytes, &done) && done == bytes;
}

bool RemoteBuffer::Read(std::size_t offset, void* to, std::size_t bytes) const {
  SIZE_T done = 0;
  return ReadProcessMemory(process_, Address() + offset, to, bytes, &done) && done == bytes;
}

std::optional<LRESULT> SendWithin(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                  UINT patienceMs) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, patienceMs, &result))
    return std::nullopt;
  return static_cast<LRESULT>(result);
}

std::optional<std::wstring> StatusPartText(HANDLE process, HWND status, int part) {
  RemoteBuffer buffer(process, (kTextChars + 1) * sizeof(wchar_t));
  // The seeded empty string still leaves a terminated text if the control writes nothing.
  if (!buffer || !buffer.Write(0, L"", sizeof(wchar_t))) return std::nullopt;
  // The length comes back in the low word; a longer text would not fit.
  auto length = SendWithin(status, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0);
  // A part of, say, 600 characters is over the 512 limit and gives nullopt.
  if (!length || LOWORD(*length) > kTextChars) return std::nullopt;
  if (!SendWithin(status, SB_GETTEXTW, static_cast<WPARAM>(part),
                  reinterpret_cast<LPARAM>(buffer.Address())))
    return std::nullopt;
  return ReadText(buffer, 0);
}

std::optional<std::wstring> ListCellText(HANDLE process, HWND list, int item, int subItem) {
  RemoteBuffer buffer(process, sizeof(LVITEMW) + (kTextChars + 1) * sizeof(wchar_t));
  if (!buffer) return std::nullopt;
  LVITEMW cell{};
  cell.iSubItem = subItem;
  // pszText points inside the target process, just past the LVITEMW, so the control writes the
  // cell's text there.
  cell.pszText = reinterpret_cast<LPWSTR>(buffer.Address() + sizeof(LVITEMW));
  cell.cchTextMax = static_cast<int>(kTextChars);
  if (!buffer.Write(0, &cell, sizeof cell) || !buffer.Write(sizeof cell, L"", sizeof(wchar_t)))
    return std::nullopt;
  if (!SendWithin(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item),
                  reinterpret_cast<LPARAM>(buffer.Address())))
    return std::nullopt;
  return ReadText(buffer, sizeof cell);
}

}  // namespace tallyra::bench
