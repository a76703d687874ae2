#pragma once

#include <windows.h>

#include "common/platform/Clipboard.h"

namespace tallyra::win32 {

// The clipboard as Unicode text, opened for `owner`.
class Win32Clipboard final : public Clipboard {
 public:
  explicit Win32Clipboard(HWND owner) : owner_(owner) {}
  bool SetText(std::string_view text) override;

 private:
  HWND owner_;
};

}  // namespace tallyra::win32
