#pragma once
// The main window "TiForm": frame, pages, status bar, tray icon and pop-ups.
// It shows what the main-window logic sets and forwards the user's and the
// system's events to it.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/win32/DpiScale.h"
#include "common/win32/Gdi.h"
#include "common/win32/Window.h"
#include "tallyra/core/ErrorReporter.h"
#include "tallyra/core/EventLogView.h"
#include "tallyra/core/MainWindowLogic.h"
#include "tallyra/core/MainWindowView.h"
#include "tallyra/core/PopupView.h"
#include "tallyra/core/SessionView.h"
#include "tallyra/core/WindowView.h"
#include "tallyra/dialpanel/win32/DialPanelWindows.h"
#include "tallyra/skins/SkinSwitcher.h"
#include "tallyra/skins/win32/Win32SkinPainter.h"
#include "tallyra/ui/LaterWarnings.h"
#include "tallyra/ui/PowerEvents.h"
#include "tallyra/ui/win32/Pages.h"
#include "tallyra/ui/win32/PopupWindow.h"
#include "tallyra/ui/win32/StatusBar.h"
#include "tallyra/ui/win32/Toolbar.h"
#include "tallyra/ui/win32/TrayIcon.h"

namespace tallyra::ui::win32 {

using tallyra::win32::UniqueAccelerators;
using tallyra::win32::UniqueFont;
using tallyra::win32::UniqueIcon;
using tallyra::win32::UniqueMenu;

class MainWindow : public tallyra::win32::Window,
                   public core::MainWindowView,
                   public core::WindowView,
                   public core::EventLogView,
                   public core::PopupView,
                   public core::SessionView,
                   public core::ErrorView {
 public:
  // `owner` is the application's hidden window, so the main window gets no
  // taskbar button of its own; `ui` runs the warnings shown later.
  MainWindow(HINSTANCE instance, HWND owner, UiThread& ui);
  ~MainWindow() override;

  HWND Page(int index) const { return pages_.Page(index); }
  HFONT Font() const { return font_.get(); }
  HACCEL Accelerators() const { return accelerators_.get(); }
  HMENU TrayMenu() const { return trayMenu_.get(); }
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

  // core::MainWindowView
  void SetLabel(core::Label label, std::string_view text) override;
  void SetProgressRange(int minimum, int maximum) override;
  void SetProgressPosition(int position) override;
  void SetHistory(const std::vector<core::HistoryRow>& rows) override;
  void SetActionChecked(core::Action action, bool checked) override;
  void SetActionEnabled(core::Action action, bool enabled) override;
  void SetToolbarButtonDown(core::ToolbarButton button, bool down) override;
  core::MessageResult ShowMessage(core::MessageType type, core::MessageButtons buttons,
                                  std::string_view text) override;
  void ShowWarningLater(std::string_view text) override;
  void SetTrayIconVisible(bool visible) override;
  void SetTrayMouseEvents(bool enabled) override;
  void SetTickEnabled(bool enabled) override;
  void ApplySkin(core::SkinKind kind, std::string_view path) override;
  std::optional<std::string> AskSavePath(std::string_view title, std::string_view filter) override;
  std::optional<std::string> AskOpenPath(std::string_view title, std::string_view filter) override;
  void ShowAboutBox() override;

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

  // core::EventLogView
  void InsertEventLineAtTop(std::string_view line) override;
  void DeleteEventLine(int index) override;
  void ClearEventLines() override;

  // core::PopupView
  void CreatePopups() override;
  void ReleasePopups() override;
  void SetPopupTitle(core::Popup popup, std::string_view title) override;
  void SetPopupText(core::Popup popup, std::string_view text) override;
  void ShowPopup(core::Popup popup) override;
  void ShowPopupUntilClicked(core::Popup popup) override;
  void ClosePopup(core::Popup popup) override;

  // core::SessionView
  void SetNetworkStatePanel(std::string_view text, bool enabled) override;
  void SetLinkInfoCaption(std::string_view caption) override;
  void SetLinkCommandEnabled(core::LinkCommand command, bool enabled) override;
  void SelectLinkEntry(int index) override;
  void ShowTrayImage(core::TrayImage image) override;

  // core::ErrorView, for errors that reach the window procedure
  void AddEventLine(std::string_view text) override;
  void ShowError(std::string_view text) override;

  // A label's text as the window shows it, for tests that drive the window.
  std::string LabelText(core::Label label) const;

  // The metering tick's timer.
  static constexpr UINT_PTR kTickTimer = 0x7103;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnError(const std::exception* error) noexcept override;
  void Execute(UINT command);
  void OnTrayEvent(TrayIcon::Event event);
  void OnNotify(const NMHDR& header);
  void OnPowerBroadcast(WPARAM event);
  void OnDpiChanged(int dpi, const RECT& suggested);
  void ShowHint(UINT command);
  // Every menu the window owns, with whether it is the system menu.
  template <typename Visit>
  void ForEachMenu(Visit visit);
  void Layout();
  PopupWindow* PopupOf(core::Popup popup) const;
  void SkinPopups();
  HWND LabelWindow(core::Label label) const;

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
  Toolbar toolbar_;
  StatusBar status_;
  Pages pages_;
  HWND hints_ = nullptr;
  std::unique_ptr<TrayIcon> tray_;
  LaterWarnings laterWarnings_;
  std::unique_ptr<PopupWindow> statusPopup_;
  std::unique_ptr<PopupWindow> alertPopup_;
  bool tickEnabled_ = false;
  skins::SkinSwitcher* skins_ = nullptr;
  skins::win32::Win32SkinPainter* painter_ = nullptr;
  core::ErrorReporter errors_{*this};
};

}  // namespace tallyra::ui::win32
