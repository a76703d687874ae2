#pragma once
// The main window's frame as the logic drives it: caption, hot key, pages,
// visibility, the metering tick and its gauge, and the skin.

#include <windows.h>

#include "tallyra/core/MeterView.h"
#include "tallyra/core/SkinView.h"
#include "tallyra/core/WindowView.h"
#include "tallyra/dialpanel/win32/DialPanelWindows.h"
#include "tallyra/netviews/win32/NetworkViews.h"
#include "tallyra/skins/SkinSwitcher.h"
#include "tallyra/ui/win32/Pages.h"
#include "tallyra/ui/win32/StatusBar.h"
#include "tallyra/ui/win32/TrayIcon.h"

namespace tallyra::ui::win32 {

// The sub-windows the frame's view reaches.
struct FrameParts {
  HWND frame;
  HWND hints;  // the tooltip control of the page buttons and labels
  Pages& pages;
  StatusBar& status;
  TrayIcon& tray;
};

class FrameView final : public core::WindowView, public core::MeterView, public core::SkinView {
 public:
  // The metering tick's timer on the frame.
  static constexpr UINT_PTR kTickTimer = 0x7103;

  explicit FrameView(FrameParts parts) : parts_(parts) {}
  void AttachNetworkViews(netviews::win32::NetworkViews& views) { networkViews_ = &views; }
  void AttachDialPanel(dialpanel::win32::DialPanelWindows& panel) { dialPanel_ = &panel; }
  void AttachSkins(skins::SkinSwitcher& skins) { skins_ = &skins; }

  // core::WindowView
  void SetCaption(std::string_view text) override;
  void SetTrayHint(std::string_view text) override;
  bool RegisterHotKey() override;
  void UnregisterHotKey() override;
  void ShowPage(int index) override;
  void SetHintPause(int milliseconds) override;
  void SetControlVisible(core::Control control, bool visible) override;
  void SetAlwaysOnTop(bool onTop) override;
  void ShowMainWindow() override;
  void HideMainWindow() override;
  void MinimizeAndRestoreApplication() override;
  void CloseMainWindow() override;
  void TerminateApplication() override;

  // core::MeterView
  void SetProgressRange(int minimum, int maximum) override;
  void SetProgressPosition(int position) override;
  void SetTickEnabled(bool enabled) override;

  // core::SkinView
  void ApplySkin(core::SkinKind kind, std::string_view path) override;

 private:
  FrameParts parts_;
  netviews::win32::NetworkViews* networkViews_ = nullptr;
  dialpanel::win32::DialPanelWindows* dialPanel_ = nullptr;
  skins::SkinSwitcher* skins_ = nullptr;
};

}  // namespace tallyra::ui::win32
