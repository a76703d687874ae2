#pragma once
// The toolbar below the menu bar: small picture buttons with hints, one of
// them ("屏蔽广告") a drop-down button with its own menu.

#include "common/win32/Gdi.h"
#include "tallyra/core/Action.h"

namespace tallyra::ui::win32 {

using tallyra::win32::UniqueImageList;
using tallyra::win32::UniqueMenu;

class Toolbar {
 public:
  void Create(HWND parent);
  HWND Handle() const { return bar_; }
  int Height() const;

  void SetEnabled(core::Action action, bool enabled);
  // Drawn pressed, as "拦截网址" is while it is on.
  void SetDown(core::Action action, bool down);
  // The drop-down menu of `action`'s button, null for a plain button.
  HMENU DropDownMenu(core::Action action) const;
  // Opens the drop-down menu under its button (TBN_DROPDOWN).
  void OpenDropDown(UINT command, HWND owner) const;

 private:
  HWND bar_ = nullptr;
  UniqueImageList images_;
  UniqueMenu dropDown_;
  core::Action dropDownAction_{};
};

}  // namespace tallyra::ui::win32
