/*
 * Shows the open or save dialog with a filter list, title and default extension all derived from
 * the caller's UTF-8 strings, and returns the chosen path in UTF-8.
 */
#include "common/win32/FileDialogs.h"

#include <commdlg.h>

#include <array>

#include "common/win32/Wide.h"

namespace tallyra::win32 {
namespace {

// "a|*.x|b|*.y" -> "a\0*.x\0b\0*.y\0\0".
std::wstring FilterList(std::string_view filter) {
  std::wstring list = ToWide(filter);
  for (wchar_t& c : list)
    if (c == L'|') c = L'\0';
  list.append(2, L'\0');
  return list;
}

std::wstring DefaultExtension(std::string_view filter) {
  // "Text|*.txt;*.log" finds "|*." and keeps "txt", cut at the first ';' or '|'; with no "|*."
  // there is no default extension.
  const auto dot = filter.find("|*.");
  if (dot == std::string_view::npos) return {};
  std::string_view extension = filter.substr(dot + 3);
  return ToWide(extension.substr(0, extension.find_first_of("|;")));
}

}  // namespace

std::optional<std::string> AskFile(HWND owner, FileDialogKind kind, std::string_view title,
                                   std::string_view filter) {
  // 32768 characters leave room for long paths; the buffer is zero-filled so no name is proposed.
  std::array<wchar_t, 32768> path{};
  const std::wstring caption = ToWide(title);
  const std::wstring filters = FilterList(filter);
  const std::wstring extension = DefaultExtension(filter);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filters.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrTitle = caption.c_str();
  dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  // OFN_NOCHANGEDIR keeps the process's current folder unchanged by the browsing.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
  if (kind == FileDialogKind::Open) dialog.Flags |= OFN_FILEMUSTEXIST;
  const BOOL chosen =
      kind == FileDialogKind::Save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  // Cancel and dialog errors both give nothing.
  if (!chosen) return std::nullopt;
  return FromWide(path.data());
}

}  // namespace tallyra::win32
