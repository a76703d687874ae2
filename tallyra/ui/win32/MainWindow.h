#pragma once
// The main window "TiForm" as a frame: it makes its sub-windows (toolbar,
// pages, status bar, event log, tray icon, pop-ups), lays them out and
// routes the user's and the system's events to the logic. Each sub-window
// shows what the logic sets through its own view.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/win32/DpiScale.h"
#include "common/win32/Gdi.h"
#include "common/win32/Window.h"
#include "tallyra/core/ErrorReporter.h"
#include "tallyra/core/MainWindowLogic.h"
#include "tallyra/dialpanel/win32/DialPanelWindows.h"
#include "tallyra/skins/SkinSwitcher.h"
#include "tallyra/skins/win32/Win32SkinPainter.h"
#include "tallyra/ui/PowerEvents.h"
#include "tallyra/ui/win32/CommandSurfaces.h"
#include "tallyra/ui/win32/EventLogList.h"
#include "tallyra/ui/win32/FrameDialogs.h"
#include "tallyra/ui/win32/FrameView.h"
#include "tallyra/ui/win32/Pages.h"
#include "tallyra/ui/win32/Popups.h"
#include "tallyra/ui/win32/SessionPanel.h"
#include "tallyra/ui/win32/StatusBar.h"
#include "tallyra/ui/win32/Toolbar.h"
#include "tallyra/ui/win32/TrayIcon.h"

namespace tallyra::ui::win32 {

using tallyra::win32::UniqueAccelerators;
using tallyra::win32::UniqueFont;
using tallyra::win32::UniqueIcon;
using tallyra::win32::UniqueMenu;

class MainWindow : public tallyra::win32::Window, public core::ErrorView {
 public:
  // `owner` is the application's hidden window, so the main window gets no
  // taskbar button of its own; `ui` runs the warnings shown later.
  MainWindow(HINSTANCE instance, HWND owner, UiThread& ui);
  ~MainWindow() override;

  HWND Page(int index) const { return pages_.Page(index); }
  HFONT Font() const { return font_.get(); }
  HACCEL Accelerators() const { return accelerators_.get(); }
  HMENU TrayMenu() const { return trayMenu_.get(); }
  // Each sub-window by the view the logic drives it through.
  core::MainWindowViews Views();
  // The message boxes and file dialogs over the window, for the components
  // that ask the user.
  FrameDialogs& Dialogs() { return *dialogs_; }
  // Scales the filled pages to the screen's DPI and runs the logic's
  // creation sequence; from then on events go to `logic`, and the system's
  // sleep and wake-up to `power`.
  void Start(core::MainWindowLogic& logic, PowerEvents& power);
  // Before Start: `painter` draws the window, its pages, status bar and
  // pop-ups; `skins` applies SkinPath and follows the high-contrast setting.
  void SetSkins(skins::SkinSwitcher& skins, skins::win32::Win32SkinPainter& painter);
  // Places the connection and process lists, the speed graph and the copy
  // button on their pages; the metering tick feeds the graph from then on.
  void AttachNetworkViews(netviews::win32::NetworkViews& views);
  // Places the connection bar on the link-information page and fills the
  // tray's "可用连接" submenu from then on.
  void AttachDialPanel(dialpanel::win32::DialPanelWindows& panel);
  // WM_COPYDATA goes to `receiver` (the message's tag and its bytes); its
  // answer is the message's result.
  using CopyDataReceiver = std::function<bool(std::uintptr_t tag, std::string_view bytes)>;
  void ReceiveCopyData(CopyDataReceiver receiver) { copyData_ = std::move(receiver); }
  // The pages and everything on them are laid out for 96 DPI; Start scales
  // them to the screen's, a move to a monitor of another DPI to its.
  void ScaleTo(int dpi);
  // A label's text as the window shows it, for tests that drive the window.
  std::string LabelText(core::Label label) const { return pages_.LabelText(label); }

  // core::ErrorView, for errors that reach the window procedure
  void AddEventLine(std::string_view text) override;
  void ShowError(std::string_view text) override;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnError(const std::exception* error) noexcept override;
  void Execute(UINT command);
  void OnTrayEvent(TrayIcon::Event event);
  void OnNotify(const NMHDR& header);
  void OnPowerBroadcast(WPARAM event);
  void OnDpiChanged(int dpi, const RECT& suggested);
  void ShowHint(UINT command);
  void Layout();

  core::MainWindowLogic* logic_ = nullptr;
  PowerEvents* power_ = nullptr;
  netviews::win32::NetworkViews* networkViews_ = nullptr;
  dialpanel::win32::DialPanelWindows* dialPanel_ = nullptr;
  CopyDataReceiver copyData_;
  UniqueFont font_;
  // Fonts of earlier DPIs, kept for whoever took the handle before.
  std::vector<UniqueFont> earlierFonts_;
  int pagesDpi_ = tallyra::win32::kLayoutDpi;
  UniqueIcon bigIcon_;
  UniqueIcon smallIcon_;
  UniqueAccelerators accelerators_;
  UniqueMenu trayMenu_;
  // The sub-windows, each with its own view.
  Toolbar toolbar_;
  StatusBar status_;
  Pages pages_;
  EventLogList eventLog_;
  Popups popups_;
  HWND hints_ = nullptr;
  std::unique_ptr<TrayIcon> tray_;
  std::unique_ptr<FrameView> frame_;
  std::unique_ptr<SessionPanel> session_;
  std::unique_ptr<CommandSurfaces> commands_;
  std::unique_ptr<FrameDialogs> dialogs_;
  core::ErrorReporter errors_{*this};
};

}  // namespace tallyra::ui::win32
