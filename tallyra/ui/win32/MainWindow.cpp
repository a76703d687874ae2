/*
 * Builds the fixed-size main frame with its menus, tooltip control, toolbar, status bar, pages and
 * tray icon, and hands the logic view objects that all live inside it. The order is construction,
 * then AttachNetworkViews and AttachDialPanel, then Start. Until Start, HandleMessage gives every
 * message the default handling; after it, commands, tray events, timers and power and session
 * notices become calls on the logic.
 */
#include "tallyra/ui/win32/MainWindow.h"

#include <commctrl.h>

#include <stdexcept>

#include "common/Names.h"
#include "common/win32/DpiScale.h"
#include "common/win32/Wide.h"
#include "tallyra/ui/win32/Art.h"
#include "tallyra/ui/win32/Commands.h"
#include "tallyra/ui/win32/Menus.h"
#include "tallyra/ui/win32/StandardError.h"

namespace tallyra::ui::win32 {

using tallyra::win32::ReplaceFont;
using tallyra::win32::Scaled;
using tallyra::win32::ScaleWindowTree;
using tallyra::win32::ScreenDpi;
using tallyra::win32::Unscaled;

using tallyra::win32::MakeFont;

namespace {

using tallyra::win32::FromWide;
using tallyra::win32::ToWide;

// The client size in 96-DPI units; CentredFrame scales it to the screen.
constexpr int kClientWidth = 520;
constexpr int kClientHeight = 407;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// The outer rectangle for the fixed client size, centred in the work area.
RECT CentredFrame(HMENU menu) {
  const int dpi = ScreenDpi();
  RECT frame{0, 0, Scaled(kClientWidth, dpi), Scaled(kClientHeight, dpi)};
  AdjustWindowRectEx(&frame, kStyle, menu != nullptr, 0);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  int width = frame.right - frame.left;
  int height = frame.bottom - frame.top;
  // For example, with a 1920×1040 work area at (0,0) and a frame of 536×469, left is (1920 − 536)
  // / 2 = 692 and top is (1040 − 469) / 2 = 285. A frame larger than the work area starts before
  // its edge.
  int left = work.left + (work.right - work.left - width) / 2;
  int top = work.top + (work.bottom - work.top - height) / 2;
  return RECT{left, top, left + width, top + height};
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, HWND owner, UiThread& ui)
    : font_(MakeFont(L"宋体", 9, false)),
      bigIcon_(MakeMeterIcon(GetSystemMetrics(SM_CXICON), -1)),
      smallIcon_(MakeMeterIcon(GetSystemMetrics(SM_CXSMICON), -1)),
      accelerators_(BuildAccelerators()),
      trayMenu_(BuildTrayMenu()) {
  HMENU menu = BuildMainMenu();
  const std::wstring className = ToWide(names::kMainWindowClass);
  const std::wstring title = ToWide(names::kTitle);
  // A failed creation throws with the system's error text, and wWinMain shows it.
  if (!Create(className.c_str(),
              {.title = title.c_str(),
               .style = kStyle,
               .box = CentredFrame(menu),
               .parent = owner,
               .menu = menu},
              {.icon = bigIcon_.get(), .smallIcon = smallIcon_.get()}))
    throw std::runtime_error(tallyra::win32::SystemErrorText(GetLastError()));
  ExtendSystemMenu(Handle());
  hints_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0,
                           0, 0, Handle(), nullptr, instance, nullptr);
  SendMessageW(hints_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  Layout();
  // This comes after Layout, because the list is one of the controls the pages create.
  eventLog_.Attach(pages_.Control("EventLog"));
  tray_ = std::make_unique<TrayIcon>(Handle());
  frame_ = std::make_unique<FrameView>(FrameParts{
      .frame = Handle(), .hints = hints_, .pages = pages_, .status = status_, .tray = *tray_});
  session_ = std::make_unique<SessionPanel>(status_, pages_.Control("LinkInfoGroup"), *tray_);
  commands_ = std::make_unique<CommandSurfaces>(Handle(), trayMenu_.get(), toolbar_);
  // The font is asked for through a call, so the dialogs get the current font after a DPI change.
  dialogs_ = std::make_unique<FrameDialogs>(
      Handle(), [this] { return font_.get(); }, ui);
}

// One object can fill several slots: the pages serve labels and history, and the frame view serves
// meter, skin and window. Every slot refers into this window, so none outlives it.
core::MainWindowViews MainWindow::Views() {
  return core::MainWindowViews{.labels = pages_,
                               .meter = *frame_,
                               .history = pages_,
                               .commands = *commands_,
                               .messages = *dialogs_,
                               .warnings = *dialogs_,
                               .tray = *tray_,
                               .skin = *frame_,
                               .dialogs = *dialogs_,
                               .window = *frame_,
                               .eventLog = eventLog_,
                               .popups = popups_,
                               .session = *session_};
}

MainWindow::~MainWindow() {
  tray_->Remove();
  popups_.ReleasePopups();
  // The logic may be gone already: the last messages get the default handling.
  Destroy();
}

void MainWindow::Layout() {
  toolbar_.Create(Handle());
  status_.Create(Handle(), font_.get());
  RECT client{};
  GetClientRect(Handle(), &client);
  // The pages are laid out at 96 DPI; ScaleTo brings them to the screen's.
  const int dpi = ScreenDpi();
  // The toolbar and status bar heights are in screen pixels. They are taken back to 96-DPI units
  // before the pages are placed between them.
  RECT area{0, Unscaled(toolbar_.Height(), dpi), Unscaled(client.right, dpi),
            Unscaled(client.bottom - status_.Height(), dpi)};
  pages_.Create(Handle(), area, font_.get(), hints_);
}

void MainWindow::ScaleTo(int dpi) {
  // Only the frame's direct children are walked. The toolbar and the status bar are skipped
  // because OnDpiChanged fits those two itself.
  for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (child != toolbar_.Handle() && child != status_.Handle())
      ScaleWindowTree(child, pagesDpi_, dpi);
  // Recorded so the next call scales from the DPI the pages are at now, not from the one they were
  // created at.
  pagesDpi_ = dpi;
}

void MainWindow::OnDpiChanged(int dpi, const RECT& suggested) {
  UniqueFont font = MakeFont(L"宋体", 9, false, dpi);
  ReplaceFont(Handle(), font_.get(), font.get());
  SendMessageW(hints_, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
  // The old font is kept rather than deleted, so a handle that a control still holds stays valid.
  // One font is kept for each change.
  earlierFonts_.push_back(std::move(font_));
  font_ = std::move(font);
  ScaleTo(dpi);
  status_.SetDpi(dpi);
  SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(toolbar_.Handle(), TB_AUTOSIZE, 0, 0);
  status_.Reposition();
  InvalidateRect(Handle(), nullptr, TRUE);
}

void MainWindow::AttachNetworkViews(netviews::win32::NetworkViews& views) {
  pages_.PlaceNetworkViews(views);
  frame_->AttachNetworkViews(views);
  networkViews_ = &views;
}

void MainWindow::AttachDialPanel(dialpanel::win32::DialPanelWindows& panel) {
  pages_.PlaceDialBar(panel);
  // Each pop-up item in the tray menu's first submenu whose caption equals kEntryMenuCaption goes
  // to the dial panel. Captions are read into 32 characters, so a longer caption is cut short and
  // cannot match.
  HMENU tray = GetSubMenu(trayMenu_.get(), 0);
  for (int position = 0; position < GetMenuItemCount(tray); ++position) {
    wchar_t text[32] = {};
    if (GetSubMenu(tray, position) &&
        GetMenuStringW(tray, static_cast<UINT>(position), text, 32, MF_BYPOSITION) > 0 &&
        FromWide(text) == core::kEntryMenuCaption)
      panel.SetEntryMenu(tray, position);
  }
  frame_->AttachDialPanel(panel);
  session_->AttachDialPanel(panel);
  commands_->AttachDialPanel(panel);
  dialPanel_ = &panel;
}

// The logic is stored first so the handlers can reach it. Errors from the creation sequence are
// shown but do not stop the start, and Run goes on to the message loop.
void MainWindow::Start(core::MainWindowLogic& logic, PowerEvents& power) {
  logic_ = &logic;
  power_ = &power;
  popups_.OnAlertClicked([&logic] { logic.Popups().OnAlertClicked(); });
  dialogs_->OnAboutLink([&logic](std::size_t link) { logic.Web().OpenAboutLink(link); });
  // Everything is on the pages by now, the network views and the task plan too.
  ScaleTo(ScreenDpi());
  try {
    logic.Life().RunCreationSequence();
  } catch (const std::exception& error) {
    ShowStandardException(error);
  } catch (...) {
    ShowUnknownException();
  }
}

// The clear button is handled here. The dial panel gets the next chance, at entry-menu commands,
// and any other id runs only if it maps to an action; unknown ids are ignored.
void MainWindow::Execute(UINT command) {
  if (command == kClearEventLogButton)
    logic_->Events().Clear();
  else if (dialPanel_ && dialPanel_->RunEntryCommand(command))
    return;
  else if (auto action = ActionOfCommand(command))
    logic_->Actions().Run(*action);
}

void MainWindow::OnTrayEvent(TrayIcon::Event event) {
  switch (event) {
    case TrayIcon::Event::DoubleClick:
      frame_->ShowMainWindow();
      break;
    case TrayIcon::Event::MouseEnter:
      logic_->Popups().OnTrayMouseEnter();
      break;
    case TrayIcon::Event::MouseExit:
      logic_->Popups().OnTrayMouseLeave();
      break;
    case TrayIcon::Event::RightButtonDown:
      logic_->Popups().OnTrayMouseLeave();
      // A dialog of the window's holds it disabled: the tray menu's commands
      // would open a second dialog over it or end the program under it.
      if (!IsWindowEnabled(Handle())) {
        SetForegroundWindow(GetLastActivePopup(Handle()));
        break;
      }
      tray_->ShowMenu(GetSubMenu(trayMenu_.get(), 0));
      break;
    case TrayIcon::Event::None:
      break;
  }
}

void MainWindow::OnPowerBroadcast(WPARAM event) {
  switch (event) {
    case PBT_APMSUSPEND:
      power_->Suspending();
      break;
    case PBT_APMRESUMEAUTOMATIC:
    // The system sends the automatic resume on every wake and the other one too when the user is
    // present, so Resumed can run twice for a single wake.
    case PBT_APMRESUMESUSPEND:
      power_->Resumed();
      break;
  }
}

void MainWindow::ShowHint(UINT command) {
  auto action = ActionOfCommand(command);
  status_.SetText(action ? HintOf(*action) : std::wstring());
}

void MainWindow::OnNotify(const NMHDR& header) {
  if (header.code == TBN_DROPDOWN) {
    toolbar_.OpenDropDown(static_cast<UINT>(reinterpret_cast<const NMTOOLBARW&>(header).iItem),
                          Handle());
    return;
  }
  if (header.code != TTN_GETDISPINFOW) return;
  auto& info = const_cast<NMTTDISPINFOW&>(reinterpret_cast<const NMTTDISPINFOW&>(header));
  UINT command = static_cast<UINT>(header.idFrom);
  // With TTF_IDISHWND, idFrom holds the control's window handle, so the control's id is used as
  // the command.
  if (info.uFlags & TTF_IDISHWND)
    command = static_cast<UINT>(GetDlgCtrlID(reinterpret_cast<HWND>(header.idFrom)));
  // The buffer outlives the notification: the tooltip copies the text later.
  static std::wstring text;
  auto action = ActionOfCommand(command);
  text = action ? HintOf(*action) : std::wstring();
  if (command == kClearEventLogButton) text = ToWide(kClearEventLogHint);
  info.lpszText = text.data();
  ShowHint(command);
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Until Start, the window is only being built.
  if (!logic_) return Default(message, wParam, lParam);
  // This registered message has no fixed value, so it cannot be a case below. The system
  // broadcasts it when the taskbar is recreated, and the icon has to be added again.
  if (message == TrayIcon::TaskbarCreatedMessage()) {
    tray_->AddAgain();
    return 0;
  }
  switch (message) {
    case WM_COMMAND:
      // Menus and shortcut keys (no control) or a clicked button; list
      // notifications share the shortcut keys' code.
      if (lParam == 0 || HIWORD(wParam) == BN_CLICKED) Execute(LOWORD(wParam));
      return 0;
    case WM_SYSCOMMAND:
      if (auto action = ActionOfSystemCommand(wParam)) {
        logic_->Actions().Run(*action);
        return 0;
      }
      // The low four bits of wParam are for system use, hence the mask.
      switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
          // Minimising hides the window instead, and returning 0 keeps the default minimise from
          // running.
          frame_->HideMainWindow();
          logic_->Commands().OnMinimized();
          return 0;
      }
      break;
    case WM_CLOSE:
      // Closing is left to the logic, and the default handling, which would destroy the window,
      // does not run.
      logic_->Life().ConfirmClose();
      return 0;
    case WM_QUERYENDSESSION:
    case WM_ENDSESSION:
      logic_->Life().EndSession();
      // Returning 1 lets the session end. EndSession runs on the query and again on the end
      // notice.
      return 1;
    case WM_POWERBROADCAST:
      OnPowerBroadcast(wParam);
      return TRUE;
    case WM_DPICHANGED:
      // The low word carries the new X-axis DPI, and lParam points to the suggested window
      // rectangle.
      OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_HOTKEY:
      if (wParam == 0) logic_->Commands().OnHotKey();
      break;
    case WM_MENUSELECT:
      // For a pop-up item the low word is an index, not a command id, so no hint is shown for it.
      if (!(HIWORD(wParam) & MF_POPUP)) ShowHint(LOWORD(wParam));
      break;
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      OnNotify(header);
      return header.code == TBN_DROPDOWN ? TBDDRET_DEFAULT : 0;
    }
    case WM_COPYDATA: {
      // The system has copied exactly cbData bytes into this process.
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      // Without a handler or data, the sender gets FALSE. A null lpData is passed on as an empty
      // view.
      if (!copyData_ || !data) return FALSE;
      const std::string_view bytes =
          data->lpData ? std::string_view(static_cast<const char*>(data->lpData), data->cbData)
                       : std::string_view();
      return copyData_(data->dwData, bytes) ? TRUE : FALSE;
    }
    case WM_DRAWITEM:
      if (status_.Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
      break;
    case WM_TIMER:
      if (wParam == FrameView::kTickTimer) {
        logic_->Session().OnMeterTick();
        if (networkViews_) networkViews_->OnMeterTick();
        return 0;
      }
      if (wParam == TrayIcon::kAnimationTimer || wParam == TrayIcon::kHoverTimer) {
        OnTrayEvent(tray_->OnTimer(wParam));
        return 0;
      }
      break;
    case TrayIcon::kCallbackMessage:
      OnTrayEvent(tray_->OnCallback(lParam));
      return 0;
    case WM_DESTROY:
      tray_->Remove();
      return 0;
  }
  return Default(message, wParam, lParam);
}

void MainWindow::AddEventLine(std::string_view text) { logic_->Events().Add(text); }

void MainWindow::ShowError(std::string_view text) { ShowStandardError(text); }

void MainWindow::OnError(const std::exception* error) noexcept {
  if (error)
    errors_.Report(*error);
  else
    errors_.ReportUnknown();
}

}  // namespace tallyra::ui::win32
