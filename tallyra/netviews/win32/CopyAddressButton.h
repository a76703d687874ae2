#pragma once
// The small button beside the IP address, with its hint "复制当前IP到粘贴板";
// hidden until the window shows it.

#include <functional>

#include "common/win32/PanelWindow.h"

namespace tallyra::netviews::win32 {

class CopyAddressButton final : public tallyra::win32::PanelWindow {
 public:
  void Create(HWND parent, RECT area, HFONT font);
  HWND Button() const { return button_; }

  std::function<void()> onClick;

 private:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  HWND button_ = nullptr;
  HWND hint_ = nullptr;
};

}  // namespace tallyra::netviews::win32
