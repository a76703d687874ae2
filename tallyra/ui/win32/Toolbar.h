#pragma once
// The toolbar below the menu bar: small picture buttons with hints.

#include "common/win32/Gdi.h"

namespace tallyra::ui::win32 {

using tallyra::win32::UniqueImageList;

class Toolbar {
 public:
  void Create(HWND parent);
  HWND Handle() const { return bar_; }
  int Height() const;

 private:
  HWND bar_ = nullptr;
  UniqueImageList images_;
};

}  // namespace tallyra::ui::win32
