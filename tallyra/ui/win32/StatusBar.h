#pragma once
// The status bar: the text panel sdStatuTxt, the connection panel
// sdNetState and the gauge ProgressBar with its "已用网时..." text.

#include <windows.h>

#include <functional>
#include <string>

#include "tallyra/skins/win32/SkinLook.h"

namespace tallyra::ui::win32 {

class StatusBar {
 public:
  void Create(HWND parent, HFONT font);
  HWND Handle() const { return bar_; }
  int Height() const;
  // After the parent's size changed.
  void Reposition();
  // The panels' widths for `dpi` dots per inch.
  void SetDpi(int dpi);
  void SetText(const std::wstring& text);
  void SetNetState(const std::wstring& text, bool enabled);
  void SetGaugeRange(int minimum, int maximum);
  void SetGaugePosition(int position);
  // WM_DRAWITEM sent by the bar for its owner-drawn panels; true when handled.
  bool Draw(const DRAWITEMSTRUCT& item);
  // The skin's colours for the panels, none in the plain look.
  void SetLook(std::function<const skins::win32::ElementLook*()> look) { look_ = std::move(look); }

 private:
  void Redraw() const;
  int Percent() const;

  HWND bar_ = nullptr;
  std::wstring netState_ = L"断开";
  bool netEnabled_ = false;
  int minimum_ = 0;
  int maximum_ = 100;
  int position_ = 0;
  std::function<const skins::win32::ElementLook*()> look_;
};

}  // namespace tallyra::ui::win32
