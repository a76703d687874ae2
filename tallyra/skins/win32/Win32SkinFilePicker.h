#pragma once
// The open dialog "打开皮肤文件" for a skin file.

#include <windows.h>

#include "tallyra/skins/SkinViews.h"

namespace tallyra::skins::win32 {

class Win32SkinFilePicker : public SkinFilePicker {
 public:
  explicit Win32SkinFilePicker(HWND owner) : owner_(owner) {}
  std::optional<std::string> AskSkinFile() override;

 private:
  HWND owner_;
};

}  // namespace tallyra::skins::win32
