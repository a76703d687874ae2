#pragma once
// A small notification window that slides up at the bottom right of the
// work area, above the notification area, and never takes the focus: a
// bold title and a text below it. It closes when clicked and, unless shown
// to stay, after ten seconds.

#include <windows.h>

#include <functional>
#include <string>

#include "common/win32/DpiScale.h"
#include "common/win32/Gdi.h"
#include "common/win32/Window.h"
#include "tallyra/skins/win32/SkinLook.h"

namespace tallyra::ui::win32 {

using tallyra::win32::UniqueFont;

class PopupWindow : public tallyra::win32::Window {
 public:
  PopupWindow(int width, int height, bool slideDownOnClose);

  void SetTitle(const std::wstring& title);
  const std::wstring& Title() const { return title_; }
  void SetText(const std::wstring& text);
  enum class Stay { Timed, UntilClicked };
  void Show(Stay stay);
  void Close();
  bool IsOpen() const { return phase_ != Phase::Hidden; }
  // The skin's look for this pop-up, none in the plain look.
  void SetLook(std::function<const skins::win32::ElementLook*()> look) { look_ = std::move(look); }
  // Called when the user clicks the pop-up, before it closes.
  void OnClicked(std::function<void()> clicked) { clicked_ = std::move(clicked); }

 private:
  enum class Phase { Hidden, Rising, Open, Falling };
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Changed();
  void Step();
  void Place();
  void Paint(HDC dc) const;
  void PaintSkinned(HDC dc, const skins::win32::ElementLook& look) const;
  // Sizes written for 96 DPI, at the screen's.
  int Px(int pixels) const { return tallyra::win32::Scaled(pixels, dpi_); }
  RECT TitleBox() const;
  RECT BodyBox() const;

  int dpi_ = tallyra::win32::ScreenDpi();
  int width_;
  int height_;
  bool slideDownOnClose_;
  Phase phase_ = Phase::Hidden;
  int shown_ = 0;  // pixels risen above the bottom of the work area
  std::wstring title_;
  std::wstring text_;
  UniqueFont titleFont_;
  UniqueFont textFont_;
  std::function<const skins::win32::ElementLook*()> look_;
  std::function<void()> clicked_;
};

}  // namespace tallyra::ui::win32
