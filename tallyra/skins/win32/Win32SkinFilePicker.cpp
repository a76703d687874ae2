/*
 * Shows the system open dialog owned by owner_, filtered to .ini files, and returns the chosen
 * path converted by FromWide; cancelling or a dialog failure gives nullopt.
 */
#include "tallyra/skins/win32/Win32SkinFilePicker.h"

#include <commdlg.h>

#include <vector>

#include "common/win32/Wide.h"

namespace tallyra::skins::win32 {
namespace {

// "皮肤文件(*.ini)|*.ini" in the dialog's form: pairs ended by NULs.
constexpr wchar_t kFilter[] = L"皮肤文件(*.ini)\0*.ini\0";
constexpr wchar_t kTitle[] = L"打开皮肤文件";

}  // namespace

std::optional<std::string> Win32SkinFilePicker::AskSkinFile() {
  // This buffer receives the chosen path, and its size is passed as nMaxFile.
  std::vector<wchar_t> path(32768, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner_;
  dialog.lpstrFilter = kFilter;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrTitle = kTitle;
  dialog.lpstrDefExt = L"ini";
  // OFN_NOCHANGEDIR leaves the process's current directory as it was, and the two must-exist flags
  // make the dialog accept only an existing file.
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  return tallyra::win32::FromWide(path.data());
}

}  // namespace tallyra::skins::win32
