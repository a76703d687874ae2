/*
 * Creates the details dialog's controls in code when the dialog initialises, and implements
 * DetailsDialogView on them. HandleDialogMessage records the window, builds on WM_INITDIALOG,
 * paints the white header and forwards commands. OnCommand passes edits and clicks to
 * DetailsDialog unless filling_ shows that they come from the dialog's own filling. Value labels
 * are found by an id derived from their field, so SetField needs no stored handles.
 */
#include "tallyra/dialpanel/win32/DetailsDialogWindow.h"

#include <commctrl.h>

#include "common/Names.h"
#include "common/win32/CentredWindow.h"
#include "common/win32/Wide.h"

namespace tallyra::dialpanel::win32 {
namespace {

using tallyra::win32::FromWide;
using tallyra::win32::ToWide;

// Layout in pixels: the header panel is kHeaderHeight tall, captions start at kCaptionLeft, values
// start at kValueLeft, and each row advances kRowHeight.
constexpr int kWidth = 337;
constexpr int kHeight = 368;
constexpr int kHeaderHeight = 58;
constexpr int kCaptionLeft = 24;
constexpr int kValueLeft = 112;
constexpr int kRowHeight = 22;

// Rows are laid out top to bottom in kFieldRows order, which puts device name before device type,
// unlike DetailsField. lines is the label height in 16-pixel lines.
struct FieldRow {
  DetailsField field;
  std::string_view caption;
  int lines;
};
// The blank in "状　态：" and "密　码：" is an ideographic space.
constexpr FieldRow kFieldRows[] = {
    {DetailsField::Status, "状　态：", 1},       {DetailsField::UserName, "用户名：", 1},
    {DetailsField::Password, "密　码：", 1},     {DetailsField::PhoneNumber, "电话号码：", 1},
    {DetailsField::DeviceName, "设备名称：", 1}, {DetailsField::DeviceType, "设备类型：", 1},
    {DetailsField::Error, "出错信息：", 2},
};

// Each value label's id is kFirstFieldLabel plus the field's enum value, so distinct fields get
// distinct ids.
int FieldId(DetailsField field) { return kFirstFieldLabel + static_cast<int>(field); }

std::string TextOf(HWND control) {
  // One extra character leaves room for the terminator that GetWindowTextW writes; the string is
  // then cut to the characters actually copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return FromWide(text);
}

}  // namespace

DetailsDialogWindow::DetailsDialogWindow(HWND owner, HFONT font, DetailsDialog& dialog,
                                         core::ErrorReporter& errors)
    : owner_(owner), font_(font), dialog_(dialog), errors_(errors) {}

void DetailsDialogWindow::Run() {
  // No border icons: the dialog closes through its own buttons.
  core::win32::ShowReportingDialog(owner_, WS_CAPTION, WS_EX_TOPMOST, *this);
}

HWND DetailsDialogWindow::Add(const wchar_t* type, std::string_view text, DWORD style, RECT box,
                              int id, HFONT font) {
  // Edit boxes get the sunken client edge; other controls get none.
  const bool edit = lstrcmpW(type, WC_EDITW) == 0;
  HWND control = CreateWindowExW(
      edit ? WS_EX_CLIENTEDGE : 0, type, ToWide(text).c_str(), WS_CHILD | WS_VISIBLE | style,
      box.left, box.top, box.right - box.left, box.bottom - box.top, window_,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  // Controls fall back to the dialog's font when no font is given.
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font : font_), FALSE);
  return control;
}

void DetailsDialogWindow::Build() {
  LOGFONTW face{};
  GetObjectW(font_, sizeof face, &face);
  // The bold header font copies every attribute of the dialog font except the weight; bold_ owns
  // it.
  face.lfWeight = FW_BOLD;
  bold_.reset(CreateFontIndirectW(&face));

  tallyra::win32::CentreOnScreen(window_, kWidth, kHeight, HWND_TOPMOST);

  constexpr DWORD kLabel = SS_LEFT | SS_NOPREFIX;
  head_ = Add(WC_STATICW, "", kLabel, RECT{12, 10, kWidth - 12, 28}, -1, bold_.get());
  body_ = Add(WC_STATICW, "", kLabel, RECT{28, 34, kWidth - 12, 52}, -1);
  int top = kHeaderHeight + 12;
  // Each row starts 6 pixels below the last bottom: the first starts at 70, Status ends at 86 and
  // the next starts at 92. The two-line error row runs from 202 to 234, leaving 240.
  for (const FieldRow& row : kFieldRows) {
    const int bottom = top + 16 * row.lines;
    Add(WC_STATICW, row.caption, kLabel, RECT{kCaptionLeft, top, kValueLeft, top + 16}, -1);
    // Single-line values are cut with an ellipsis; the two-line error label wraps instead.
    Add(WC_STATICW, kNoValue, kLabel | (row.lines > 1 ? 0 : SS_ENDELLIPSIS),
        RECT{kValueLeft, top, kWidth - 16, bottom}, FieldId(row.field));
    top = bottom + kRowHeight - 16;
  }
  // From the 244 reached here, the user name edit spans 244 to 266, the password edit 272 to 294
  // and the check box 300 to 320.
  top += 4;
  Add(WC_STATICW, "用户名：", kLabel, RECT{kCaptionLeft, top + 3, kValueLeft, top + 19}, -1);
  HWND user = Add(WC_EDITW, "", WS_TABSTOP | ES_AUTOHSCROLL,
                  RECT{kValueLeft, top, kWidth - 24, top + 22}, kUserNameEdit);
  top += 28;
  Add(WC_STATICW, "密　码：", kLabel, RECT{kCaptionLeft, top + 3, kValueLeft, top + 19}, -1);
  Add(WC_EDITW, "", WS_TABSTOP | ES_AUTOHSCROLL | ES_PASSWORD,
      RECT{kValueLeft, top, kWidth - 24, top + 22}, kPasswordEdit);
  SendDlgItemMessageW(window_, kPasswordEdit, EM_SETPASSWORDCHAR, L'*', 0);
  top += 28;
  Add(WC_BUTTONW, "保存密码(&S)", WS_TABSTOP | BS_AUTOCHECKBOX,
      RECT{kValueLeft, top, kWidth - 24, top + 20}, kSavePasswordBox);

  struct ButtonSpec {
    std::string_view caption;
    int id;
  };
  constexpr ButtonSpec kButtons[] = {{"新建连接(&N)", kAddEntryButton},
                                     {"编辑(&E)", kEditButton},
                                     {"连接(&C)", kConnectButton},
                                     {"关闭(&C)", kCloseButton}};
  constexpr int kButtonWidth = 74;
  // Four 74-pixel buttons share 337 pixels with five equal gaps: (337 - 296) / 5 = 8 in integer
  // division, so they start at 8, 90, 172 and 254.
  const int gap = (kWidth - 4 * kButtonWidth) / 5;
  for (int i = 0; i < 4; ++i) {
    const int left = gap + i * (kButtonWidth + gap);
    Add(WC_BUTTONW, kButtons[i].caption, WS_TABSTOP | BS_PUSHBUTTON,
        RECT{left, kHeight - 36, left + kButtonWidth, kHeight - 10}, kButtons[i].id);
  }
  // Filling the view sets the edits' text, and the resulting EN_CHANGE notifications must not come
  // back as user edits.
  filling_ = true;
  dialog_.Show(*this);
  filling_ = false;
  SetFocus(user);
}

INT_PTR DetailsDialogWindow::HandleDialogMessage(HWND dialog, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
  // Taken from every message, because WM_INITDIALOG arrives before any member holds the handle.
  window_ = dialog;
  switch (message) {
    case WM_INITDIALOG:
      Build();
      // FALSE keeps the system from moving the focus away from the user name edit that Build
      // focused.
      return FALSE;  // the focus is set
    case WM_ERASEBKGND: {
      // The header texts stand on a white panel.
      auto dc = reinterpret_cast<HDC>(wParam);
      RECT client;
      GetClientRect(window_, &client);
      RECT header{0, 0, client.right, kHeaderHeight};
      FillRect(dc, &header, GetSysColorBrush(COLOR_WINDOW));
      RECT rest{0, kHeaderHeight, client.right, client.bottom};
      FillRect(dc, &rest, GetSysColorBrush(COLOR_BTNFACE));
      // The result tells the dialog manager the background is already erased.
      SetWindowLongPtrW(window_, DWLP_MSGRESULT, TRUE);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
      auto control = reinterpret_cast<HWND>(lParam);
      // Only the two header labels draw on the white panel; other statics keep the default
      // colours.
      if (control != head_ && control != body_) return FALSE;
      SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
    }
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return TRUE;
  }
  return FALSE;
}

void DetailsDialogWindow::OnCommand(int id, int code) {
  // Notifications raised while the dialog's own values are being set are dropped.
  if (filling_) return;
  switch (id) {
    case kUserNameEdit:
      if (code == EN_CHANGE) dialog_.OnUserNameEdited(TextOf(GetDlgItem(window_, id)));
      return;
    case kPasswordEdit:
      if (code == EN_CHANGE) dialog_.OnPasswordEdited(TextOf(GetDlgItem(window_, id)));
      return;
    case kSavePasswordBox:
      if (code == BN_CLICKED)
        dialog_.OnSavePasswordChecked(IsDlgButtonChecked(window_, id) == BST_CHECKED);
      return;
    case kAddEntryButton:
      dialog_.OnAddEntryClicked();
      return;
    case kEditButton:
      dialog_.OnEditClicked();
      return;
    case kConnectButton:
      dialog_.OnConnectClicked();
      return;
    case kCloseButton:
    // IDCANCEL, sent for Escape, closes the dialog like the close button.
    case IDCANCEL:
      dialog_.OnCloseClicked();
      return;
  }
}

core::MessageResult DetailsDialogWindow::ShowMessage(core::MessageType type, core::MessageButtons,
                                                     std::string_view text) {
  // The requested buttons are not used: only OK is shown, and Ok is always returned. Every type
  // except Error gets the warning icon.
  UINT icon = type == core::MessageType::Error ? MB_ICONERROR : MB_ICONWARNING;
  MessageBoxW(window_, ToWide(text).c_str(), ToWide(names::kTitle).c_str(), icon | MB_OK);
  return core::MessageResult::Ok;
}

void DetailsDialogWindow::SetCaption(std::string_view text) {
  SetWindowTextW(window_, ToWide(text).c_str());
}

void DetailsDialogWindow::SetHeader(std::string_view head, std::string_view body) {
  SetWindowTextW(head_, ToWide(head).c_str());
  SetWindowTextW(body_, ToWide(body).c_str());
}

void DetailsDialogWindow::SetField(DetailsField field, std::string_view text) {
  SetDlgItemTextW(window_, FieldId(field), ToWide(text).c_str());
}

void DetailsDialogWindow::SetCredentials(std::string_view userName, std::string_view password,
                                         bool savePassword) {
  // Saves and restores the flag, so a call made during Build leaves filling_ set until Build
  // clears it.
  const bool filling = filling_;
  filling_ = true;
  SetDlgItemTextW(window_, kUserNameEdit, ToWide(userName).c_str());
  SetDlgItemTextW(window_, kPasswordEdit, ToWide(password).c_str());
  CheckDlgButton(window_, kSavePasswordBox, savePassword ? BST_CHECKED : BST_UNCHECKED);
  filling_ = filling;
}

void DetailsDialogWindow::SetConnectEnabled(bool enabled) {
  EnableWindow(GetDlgItem(window_, kConnectButton), enabled ? TRUE : FALSE);
}

void DetailsDialogWindow::Close() {
  // Close may be requested more than once in one run; EndDialog is called only for the first
  // request.
  if (closing_) return;
  closing_ = true;
  EndDialog(window_, IDCLOSE);
}

}  // namespace tallyra::dialpanel::win32
