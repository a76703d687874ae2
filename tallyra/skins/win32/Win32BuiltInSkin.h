#pragma once
// The built-in skin: the resource "skin.ini" (RCDATA) of the program.

#include <windows.h>

#include "tallyra/skins/SkinViews.h"

namespace tallyra::skins::win32 {

class Win32BuiltInSkin : public BuiltInSkin {
 public:
  explicit Win32BuiltInSkin(HMODULE module = GetModuleHandleW(nullptr)) : module_(module) {}
  std::optional<std::string> Text() const override;

 private:
  HMODULE module_;
};

}  // namespace tallyra::skins::win32
