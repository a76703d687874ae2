// What the main-window logic sets on the window.
#include <windows.h>

#include <commctrl.h>

#include "common/win32/DpiScale.h"
#include "common/win32/FileDialogs.h"
#include "common/win32/Wide.h"
#include "tallyra/core/win32/MessageBox.h"
#include "tallyra/ui/win32/AboutBox.h"
#include "tallyra/ui/win32/Commands.h"
#include "tallyra/ui/win32/MainWindow.h"
#include "tallyra/ui/win32/Menus.h"

namespace tallyra::ui::win32 {

using tallyra::win32::Scaled;
using tallyra::win32::ScreenDpi;
namespace {

using core::Action;
using core::Label;
using tallyra::win32::FromWide;
using tallyra::win32::ToWide;

// Pop-up sizes in 96-DPI units. CreatePopups passes them through Scaled with the screen's DPI when
// the pop-ups are made.
constexpr int kStatusPopupWidth = 148;
constexpr int kAlertPopupWidth = 188;
constexpr int kPopupHeight = 121;

// Gives the name under which Pages registered each label's value control. A value outside the
// cases names no registered control, so the lookup gives a null window.
std::string_view LabelName(Label label) {
  switch (label) {
    case Label::MonthTime:
      return "MonthTime";
    case Label::MonthBytesIn:
      return "MonthBytesIn";
    case Label::MonthBytesOut:
      return "MonthBytesOut";
    case Label::RemainingTime:
      return "RemainingTime";
    case Label::OnlineTime:
      return "OnlineTime";
    case Label::InSpeed:
      return "InSpeed";
    case Label::OutSpeed:
      return "OutSpeed";
    case Label::BlockedAds:
      return "BlockedAds";
    case Label::BlockedUrls:
      return "BlockedUrls";
    case Label::HostName:
      return "HostName";
    case Label::LinkState:
      return "LinkState";
    case Label::IpAddress:
      return "IpAddress";
    case Label::AdapterDescription:
      return "AdapterDescription";
    case Label::AdapterAddress:
      return "AdapterAddress";
  }
  return {};
}

// The buffer is one longer than the reported length to hold the terminator, then trimmed to the
// count GetWindowTextW actually copied. A null window gives an empty string without calling the
// API.
std::string WindowText(HWND window) {
  if (!window) return {};
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return FromWide(text);
}

}  // namespace

// Found by name in the pages' control map; null if the name was never registered.
HWND MainWindow::LabelWindow(Label label) const { return pages_.Control(LabelName(label)); }

void MainWindow::SetLabel(Label label, std::string_view text) {
  SetWindowTextW(LabelWindow(label), ToWide(text).c_str());
}

// Reads back through WindowText, so an unknown label reads as empty.
std::string MainWindow::LabelText(Label label) const { return WindowText(LabelWindow(label)); }

// Progress is shown by the gauge in the status bar.
void MainWindow::SetProgressRange(int minimum, int maximum) {
  status_.SetGaugeRange(minimum, maximum);
}

void MainWindow::SetProgressPosition(int position) { status_.SetGaugePosition(position); }

// Rebuilds the list from scratch; an empty `rows` leaves it cleared. Each row's caption becomes
// column 0 of a new item at that row's index, and its values fill columns 1, 2, … in order.
void MainWindow::SetHistory(const std::vector<core::HistoryRow>& rows) {
  HWND list = pages_.Control("HistoryList");
  ListView_DeleteAllItems(list);
  int index = 0;
  for (const core::HistoryRow& row : rows) {
    std::wstring caption = ToWide(row.caption);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = caption.data();
    ListView_InsertItem(list, &item);
    int column = 1;
    for (const std::string& value : row.columns) {
      std::wstring text = ToWide(value);
      ListView_SetItemText(list, index, column++, text.data());
    }
    ++index;
  }
}

// Visits every menu an action can appear in. That is the menu bar, the tray's popup (submenu 0 of
// the holder), the system menu flagged true so its own identifiers are used, and each toolbar
// drop-down that exists.
template <typename Visit>
void MainWindow::ForEachMenu(Visit visit) {
  visit(GetMenu(Handle()), false);
  visit(GetSubMenu(trayMenu_.get(), 0), false);
  visit(GetSystemMenu(Handle(), FALSE), true);
  for (const core::ToolbarEntry& button : core::ToolbarLayout())
    if (HMENU menu = toolbar_.DropDownMenu(button.action)) visit(menu, false);
}

// Check marks are set in the menus only; the toolbar is not touched here.
void MainWindow::SetActionChecked(Action action, bool checked) {
  ForEachMenu([&](HMENU menu, bool system) { CheckAction(menu, action, checked, system); });
}

// Enabling reaches the menus, the toolbar and, when attached, the dial panel, so all of them show
// the same state.
void MainWindow::SetActionEnabled(Action action, bool enabled) {
  ForEachMenu([&](HMENU menu, bool system) { EnableAction(menu, action, enabled, system); });
  toolbar_.SetEnabled(action, enabled);
  if (dialPanel_) dialPanel_->SetActionEnabled(action, enabled);
}

// Only the BlockUrls button has a pressed state; any other button is ignored.
void MainWindow::SetToolbarButtonDown(core::ToolbarButton button, bool down) {
  if (button == core::ToolbarButton::BlockUrls) toolbar_.SetDown(Action::BlockUrls, down);
}

// Modal over the main window; the user's choice is returned to the logic.
core::MessageResult MainWindow::ShowMessage(core::MessageType type, core::MessageButtons buttons,
                                            std::string_view text) {
  return core::win32::ShowMessageBox(Handle(), type, buttons, text);
}

void MainWindow::ShowWarningLater(std::string_view text) { laterWarnings_.Show(text); }

void MainWindow::SetTrayIconVisible(bool visible) { tray_->SetVisible(visible); }

void MainWindow::SetTrayMouseEvents(bool enabled) { tray_->SetHoverReports(enabled); }

// The tick is a one-second timer under kTickTimer. SetTimer with an id already running on this
// window replaces that timer, so enabling twice does not double the rate.
void MainWindow::SetTickEnabled(bool enabled) {
  tickEnabled_ = enabled;
  if (enabled)
    SetTimer(Handle(), kTickTimer, 1000, nullptr);
  else
    KillTimer(Handle(), kTickTimer);
}

// The save and open variants differ only in the dialog kind passed to AskFile.
std::optional<std::string> MainWindow::AskSavePath(std::string_view title,
                                                   std::string_view filter) {
  return tallyra::win32::AskFile(Handle(), tallyra::win32::FileDialogKind::Save, title, filter);
}

std::optional<std::string> MainWindow::AskOpenPath(std::string_view title,
                                                   std::string_view filter) {
  return tallyra::win32::AskFile(Handle(), tallyra::win32::FileDialogKind::Open, title, filter);
}

// Link clicks in the about box reach the logic's web handler by their index.
void MainWindow::ShowAboutBox() {
  win32::ShowAboutBox(Handle(), font_.get(),
                      [this](std::size_t link) { logic_->Web().OpenAboutLink(link); });
}

void MainWindow::SetCaption(std::string_view text) {
  SetWindowTextW(Handle(), ToWide(text).c_str());
}

void MainWindow::SetTrayHint(std::string_view text) { tray_->SetHint(ToWide(text)); }

// Alt+F1 as hot key id 0 of this window; the result is false when the system refuses the
// registration.
bool MainWindow::RegisterHotKey() { return ::RegisterHotKey(Handle(), 0, MOD_ALT, VK_F1) != FALSE; }

void MainWindow::UnregisterHotKey() { ::UnregisterHotKey(Handle(), 0); }

void MainWindow::ShowPage(int index) { pages_.Show(index); }

// Changes only the tooltip's initial delay; the other delays keep their values.
void MainWindow::SetHintPause(int milliseconds) {
  SendMessageW(hints_, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(milliseconds, 0));
}

// The copy button lives in the network views and the other two buttons in the dial panel. Each is
// skipped while its owner is not attached.
void MainWindow::SetControlVisible(core::Control control, bool visible) {
  if (control == core::Control::CopyIpButton && networkViews_)
    networkViews_->SetCopyAddressButtonVisible(visible);
  if (!dialPanel_) return;
  if (control == core::Control::ViewConnectionsButton) dialPanel_->ShowViewButton(visible);
  if (control == core::Control::NetworkConnectionsButton) dialPanel_->ShowConnectButton(visible);
}

// SWP_NOMOVE and SWP_NOSIZE keep place and size, so only the z-order changes. SWP_SHOWWINDOW also
// shows a hidden window.
void MainWindow::SetAlwaysOnTop(bool onTop) {
  SetWindowPos(Handle(), onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
}

// SW_SHOWNORMAL also restores a minimized window before it is brought to the front.
void MainWindow::ShowMainWindow() {
  ShowWindow(Handle(), SW_SHOWNORMAL);
  SetForegroundWindow(Handle());
}

void MainWindow::HideMainWindow() { ShowWindow(Handle(), SW_HIDE); }

// A hidden window is left hidden. A visible one is minimized and restored straight away.
void MainWindow::MinimizeAndRestoreApplication() {
  if (!IsWindowVisible(Handle())) return;
  ShowWindow(Handle(), SW_MINIMIZE);
  ShowWindow(Handle(), SW_RESTORE);
}

// Posted rather than sent, so WM_CLOSE is handled from the message loop after the current handler
// returns.
void MainWindow::CloseMainWindow() { PostMessageW(Handle(), WM_CLOSE, 0, 0); }

// Posts WM_QUIT with exit code 0, which ends the message loop.
void MainWindow::TerminateApplication() { PostQuitMessage(0); }

// New lines go in at index 0, so the list reads newest first.
void MainWindow::InsertEventLineAtTop(std::string_view line) {
  std::wstring text = ToWide(line);
  SendMessageW(pages_.Control("EventLog"), LB_INSERTSTRING, 0,
               reinterpret_cast<LPARAM>(text.c_str()));
}

// The index counts from the top, where the newest line sits.
void MainWindow::DeleteEventLine(int index) {
  SendMessageW(pages_.Control("EventLog"), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

void MainWindow::ClearEventLines() {
  SendMessageW(pages_.Control("EventLog"), LB_RESETCONTENT, 0, 0);
}

// Sizes come from the screen's DPI at the moment the pop-ups are made. Only the alert pop-up
// reports clicks to the logic, and the skin is applied once both exist.
void MainWindow::CreatePopups() {
  const int dpi = ScreenDpi();
  statusPopup_ = std::make_unique<PopupWindow>(Scaled(kStatusPopupWidth, dpi),
                                               Scaled(kPopupHeight, dpi), false);
  alertPopup_ =
      std::make_unique<PopupWindow>(Scaled(kAlertPopupWidth, dpi), Scaled(kPopupHeight, dpi), true);
  alertPopup_->OnClicked([this] { logic_->Popups().OnAlertClicked(); });
  SkinPopups();
}

// After this, PopupOf returns null and every pop-up call below does nothing.
void MainWindow::ReleasePopups() {
  statusPopup_.reset();
  alertPopup_.reset();
}

// Any value other than Status maps to the alert pop-up.
PopupWindow* MainWindow::PopupOf(core::Popup popup) const {
  return popup == core::Popup::Status ? statusPopup_.get() : alertPopup_.get();
}

void MainWindow::SetPopupTitle(core::Popup popup, std::string_view title) {
  if (PopupWindow* window = PopupOf(popup)) window->SetTitle(ToWide(title));
}

void MainWindow::SetPopupText(core::Popup popup, std::string_view text) {
  if (PopupWindow* window = PopupOf(popup)) window->SetText(ToWide(text));
}

void MainWindow::ShowPopup(core::Popup popup) {
  if (PopupWindow* window = PopupOf(popup)) window->Show(PopupWindow::Stay::Timed);
}

// Like ShowPopup, but the pop-up stays until clicked instead of timing out; nothing happens when
// the pop-ups are not created.
void MainWindow::ShowPopupUntilClicked(core::Popup popup) {
  if (PopupWindow* window = PopupOf(popup)) window->Show(PopupWindow::Stay::UntilClicked);
}

void MainWindow::ClosePopup(core::Popup popup) {
  if (PopupWindow* window = PopupOf(popup)) window->Close();
}

}  // namespace tallyra::ui::win32
