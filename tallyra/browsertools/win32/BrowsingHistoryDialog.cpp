/*
 * Builds the Win32 history dialog and passes its control events to a BrowsingHistoryViewer, which
 * drives the dialog back through the BrowsingHistoryView methods at the end. Run shows the dialog
 * modally through ShowReportingDialog and clears the viewer and window handles when it returns.
 * WM_INITDIALOG builds the toolbar and list box and only then calls the viewer's Show, so the view
 * methods always have controls to address. List-box rows and viewer rows share indices, which the
 * selection and delete paths rely on.
 */
#include "tallyra/browsertools/win32/BrowsingHistoryDialog.h"

#include <commctrl.h>

#include "common/win32/CentredWindow.h"
#include "common/win32/DpiScale.h"
#include "common/win32/Wide.h"
#include "tallyra/core/win32/MessageBox.h"

namespace tallyra::browsertools::win32 {
namespace {

using tallyra::win32::ToWide;

// Base size, scaled by the screen DPI in Build before use.
constexpr int kWidth = 492;
constexpr int kHeight = 360;

struct ToolButton {
  int id;
  const wchar_t* caption;
  const wchar_t* hint;
};
// The order here is the toolbar's button order. HintOf looks up each id's hint again whenever a
// tooltip asks for it.
constexpr ToolButton kButtons[] = {
    {kRefreshButton, L"刷新", L"刷新列表"},
    {kCopyButton, L"复制", L"复制选定的网址到粘贴板"},
    {kDeleteButton, L"删除", L"删除当前记录"},
    {kAddToBlacklistButton, L"加入黑名单", L"加入到网址黑名单"},
};

// Returns null for an id not in the table, so OnNotify leaves that tooltip's text alone.
const wchar_t* HintOf(UINT_PTR id) {
  for (const ToolButton& button : kButtons)
    if (static_cast<UINT_PTR>(button.id) == id) return button.hint;
  return nullptr;
}

}  // namespace

void BrowsingHistoryDialog::Run(BrowsingHistoryViewer& viewer) {
  // The tray menu still works while the viewer is up; it has one viewer.
  if (window_) {
    SetForegroundWindow(window_);
    return;
  }
  viewer_ = &viewer;
  core::win32::ShowReportingDialog(owner_, WS_CAPTION | WS_SYSMENU, 0, *this);
  // The handles are cleared after the modal call so the next Run starts fresh.
  viewer_ = nullptr;
  window_ = toolbar_ = list_ = nullptr;
}

void BrowsingHistoryDialog::Build() {
  SetWindowTextW(window_, L"IE访问历史");
  const int dpi = tallyra::win32::ScreenDpi();
  const int width = tallyra::win32::Scaled(kWidth, dpi);
  const int height = tallyra::win32::Scaled(kHeight, dpi);
  tallyra::win32::CentreOnScreen(window_, width, height);

  const HINSTANCE module = GetModuleHandleW(nullptr);
  toolbar_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                             WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST |
                                 TBSTYLE_TOOLTIPS | CCS_TOP | CCS_NODIVIDER,
                             0, 0, 0, 0, window_, nullptr, module, nullptr);
  SendMessageW(toolbar_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  SendMessageW(toolbar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  // A zero bitmap size together with I_IMAGENONE gives text-only buttons.
  SendMessageW(toolbar_, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
  std::vector<TBBUTTON> buttons;
  for (const ToolButton& button : kButtons) {
    // Only Refresh starts enabled. The row buttons wait for a selection through
    // SetRowCommandsEnabled.
    const BYTE state = button.id == kRefreshButton ? TBSTATE_ENABLED : 0;
    buttons.push_back({I_IMAGENONE,
                       button.id,
                       state,
                       static_cast<BYTE>(BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT),
                       {},
                       0,
                       reinterpret_cast<INT_PTR>(button.caption)});
  }
  SendMessageW(toolbar_, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  SendMessageW(toolbar_, TB_AUTOSIZE, 0, 0);

  RECT bar{};
  GetWindowRect(toolbar_, &bar);
  // The list fills the client area below the toolbar, whose height is read after TB_AUTOSIZE.
  const int top = bar.bottom - bar.top;
  list_ = CreateWindowExW(
      WS_EX_CLIENTEDGE, WC_LISTBOXW, L"",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0, top,
      width, height - top, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kAddressList)),
      module, nullptr);
  SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  viewer_->Show(*this);
  SetFocus(list_);
}

INT_PTR BrowsingHistoryDialog::HandleDialogMessage(HWND dialog, UINT message, WPARAM wParam,
                                                   LPARAM lParam) {
  // The handle is taken from every message, so calls made during WM_INITDIALOG already have it.
  window_ = dialog;
  switch (message) {
    case WM_INITDIALOG:
      Build();
      return FALSE;  // the focus is set
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_NOTIFY:
      OnNotify(*reinterpret_cast<NMHDR*>(lParam));
      return FALSE;
  }
  return FALSE;
}

void BrowsingHistoryDialog::OnCommand(int id, int code) {
  switch (id) {
    case kRefreshButton:
      viewer_->OnRefreshClicked();
      return;
    case kCopyButton:
      viewer_->OnCopyClicked();
      return;
    case kDeleteButton:
      viewer_->OnDeleteClicked();
      return;
    case kAddToBlacklistButton:
      viewer_->OnAddToBlacklistClicked();
      return;
    case kAddressList:
      if (code == LBN_SELCHANGE) {
        const LRESULT row = SendMessageW(list_, LB_GETCURSEL, 0, 0);
        // LB_ERR means there is no current selection and is passed on as none.
        viewer_->OnRowSelected(row == LB_ERR ? std::nullopt
                                             : std::optional(static_cast<std::size_t>(row)));
      } else if (code == LBN_DBLCLK) {
        viewer_->OnRowDoubleClicked();
      }
      return;
    case IDCANCEL:
      // Esc and the close box both arrive here as IDCANCEL.
      EndDialog(window_, IDCANCEL);
      return;
  }
}

void BrowsingHistoryDialog::OnNotify(NMHDR& header) {
  if (header.code != TTN_GETDISPINFOW) return;
  auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
  // The hint points into the static table, so the tooltip can keep the pointer.
  if (const wchar_t* hint = HintOf(header.idFrom)) info.lpszText = const_cast<wchar_t*>(hint);
}

core::MessageResult BrowsingHistoryDialog::ShowMessage(core::MessageType type,
                                                       core::MessageButtons buttons,
                                                       std::string_view text) {
  return core::win32::ShowMessageBox(window_, type, buttons, text);
}

void BrowsingHistoryDialog::ShowRows(const std::vector<std::string>& rows) {
  // Redraw is turned off while the list is refilled, then the whole list is repainted once.
  SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list_, LB_RESETCONTENT, 0, 0);
  for (const std::string& row : rows)
    SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(row).c_str()));
  SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
}

void BrowsingHistoryDialog::RemoveRow(std::size_t index) {
  // Uses the same index the viewer just erased from its copy.
  SendMessageW(list_, LB_DELETESTRING, index, 0);
}

void BrowsingHistoryDialog::SetRowCommandsEnabled(bool enabled) {
  for (int id : {kCopyButton, kDeleteButton, kAddToBlacklistButton})
    SendMessageW(toolbar_, TB_ENABLEBUTTON, id, MAKELPARAM(enabled ? TRUE : FALSE, 0));
}

}  // namespace tallyra::browsertools::win32
