#pragma once
// The program's icon in the notification area: hint, visibility, its image
// (idle, online, or the online images in turn), mouse enter and exit reports,
// and the right-button menu.

#include <windows.h>

#include <shellapi.h>

#include <array>
#include <string>

#include "tallyra/core/SessionView.h"
#include "tallyra/core/TrayView.h"
#include "tallyra/ui/win32/Art.h"

namespace tallyra::ui::win32 {

class TrayIcon : public core::TrayView {
 public:
  static constexpr UINT kCallbackMessage = WM_APP + 1;
  static constexpr UINT_PTR kAnimationTimer = 0x7101;
  static constexpr UINT_PTR kHoverTimer = 0x7102;
  static constexpr UINT kFramePeriodMs = 400;

  enum class Event { None, DoubleClick, RightButtonDown, MouseEnter, MouseExit };

  explicit TrayIcon(HWND owner);
  ~TrayIcon() override;
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // The message Explorer broadcasts when the taskbar is (re)created.
  static UINT TaskbarCreatedMessage();

  void SetHint(const std::wstring& hint);
  void SetTrayIconVisible(bool visible) override;
  bool Visible() const { return visible_; }
  // Busy: the online images follow one another every 400 ms.
  void ShowImage(core::TrayImage image);
  // Mouse enter and exit are reported only while this is on.
  void SetTrayMouseEvents(bool on) override { hoverReports_ = on; }
  // The owner is being destroyed: the icon leaves the notification area for good.
  void Remove();
  // Explorer forgot every icon when it restarted: add ours again.
  void AddAgain();

  Event OnCallback(LPARAM lParam);
  // For WM_TIMER with one of the two timer ids above.
  Event OnTimer(UINT_PTR timer);
  // Opens `menu` at the cursor the way the notification area expects.
  void ShowMenu(HMENU menu);

 private:
  void Send(DWORD operation);
  HICON CurrentImage() const;
  bool CursorOverIcon(POINT cursor) const;

  HWND owner_;
  std::wstring hint_;
  bool visible_ = false;
  bool added_ = false;
  bool removed_ = false;
  core::TrayImage image_ = core::TrayImage::Idle;
  int frame_ = 0;
  bool hoverReports_ = true;
  bool hovering_ = false;
  POINT lastMove_{};
  UniqueIcon idle_;
  std::array<UniqueIcon, kOnlineFrames> frames_;
};

}  // namespace tallyra::ui::win32
