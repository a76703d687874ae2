/*
 * Implements OptionsView as a Win32 dialog built in code on an empty template. Controls are laid
 * out from the OptionsLayout specs, scaled by the screen's DPI, and user actions are forwarded to
 * the presenter. Every page's controls are created once, and ShowPage hides all of them except the
 * current page's. updating_ is raised while presenter-driven changes go into controls, so the
 * notifications they cause are not reported back as user edits. Field checks run from a posted
 * message after a field loses focus, and returnedTo_ remembers the field a failed check refocused.
 */
#include "tallyra/options/win32/OptionsDialog.h"

#include <commctrl.h>

#include <exception>

#include "common/Names.h"
#include "common/win32/EmptyDialog.h"
#include "common/win32/FileDialogs.h"
#include "common/win32/Wide.h"
#include "tallyra/core/ActionTable.h"
#include "tallyra/options/win32/OptionsLayout.h"

namespace tallyra::options::win32 {
namespace {

using tallyra::win32::FromWide;
using tallyra::win32::ToWide;

// Posted when a field lost the focus, so that the check runs once the focus
// has arrived where it was going.
constexpr UINT kFieldLeftMessage = WM_APP + 7;
// The timer that polls the online state once a second while the dialog is open.
constexpr UINT_PTR kOnlineStateTimer = 1;
// The online hint's tool ids: the used-time field's, then the provider's
// traffic figure's.
constexpr UINT_PTR kOnlineTips[] = {1, 2};
// Paired by index with kOnlineTips, so the first field uses tool id 1 and the second uses id 2.
constexpr TextField kOfflineFields[] = {TextField::UsedTime, TextField::ProviderFigure};
// Ten characters is enough for every digit of a 32-bit maximum such as 2147483647.
constexpr int kNumberLength = 10;

bool IsNumeric(TextField field) {
  switch (field) {
    case TextField::SaveInterval:
    case TextField::MaxEvent:
    case TextField::MaxUrl:
    case TextField::BillingDay:
    case TextField::Allowance:
    case TextField::UsedTime:
    case TextField::WarningLead:
      return true;
    default:
      return false;
  }
}

// Field control ids run from kFirstFieldId in enum order, so kFirstFieldId + 2 maps to the field
// with index 2. Ids outside that range give nullopt.
std::optional<TextField> FieldOfId(int id) {
  const int index = id - kFirstFieldId;
  if (index < 0 || index >= static_cast<int>(kTextFieldCount)) return std::nullopt;
  return static_cast<TextField>(index);
}

std::optional<CheckBox> CheckBoxOfId(int id) {
  const int index = id - kFirstCheckBoxId;
  if (index < 0 || index >= static_cast<int>(kCheckBoxCount)) return std::nullopt;
  return static_cast<CheckBox>(index);
}

// Allocates one extra slot for the terminator, then shrinks the string to the count GetWindowTextW
// returned, which drops the terminator.
std::string WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return FromWide(text);
}

// Copies the given font's description with bold weight. The new font is owned by UniqueFont for
// the dialog's lifetime.
tallyra::win32::UniqueFont BoldOf(HFONT font) {
  LOGFONTW face{};
  GetObjectW(font, sizeof face, &face);
  face.lfWeight = FW_BOLD;
  return tallyra::win32::UniqueFont(CreateFontIndirectW(&face));
}

struct Styles {
  const wchar_t* type;
  DWORD style;
  DWORD exStyle;
};

// No kind includes WS_VISIBLE, so page controls start hidden until ShowPage shows their page.
// AddControl adds WS_CHILD to each one.
Styles StylesOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
      return {L"STATIC", SS_LEFT, 0};
    case ControlKind::Field:
      return {L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::ReadOnlyField:
      return {L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY, WS_EX_CLIENTEDGE};
    case ControlKind::CheckBox:
      return {L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0};
    case ControlKind::Button:
      return {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0};
    case ControlKind::ComboBox:
      return {L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0};
    case ControlKind::ListBox:
      return {L"LISTBOX", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
              WS_EX_CLIENTEDGE};
    case ControlKind::CheckList:
      return {WC_LISTVIEWW,
              WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
              WS_EX_CLIENTEDGE};
  }
  return {L"STATIC", 0, 0};
}

}  // namespace

OptionsDialog::OptionsDialog(HWND owner, std::function<HFONT()> font)
    : owner_(owner), currentFont_(std::move(font)) {}

// After the dialog closes, the handles are cleared, so ShowWarning falls back to the owner window
// and no stale handle is used on the next show.
bool OptionsDialog::ShowModal() {
  const INT_PTR result = tallyra::win32::ShowEmptyDialog(
      owner_, WS_CAPTION | WS_SYSMENU, WS_EX_CONTROLPARENT, Proc, reinterpret_cast<LPARAM>(this));
  dialog_ = nullptr;
  tips_ = nullptr;
  returnedTo_ = nullptr;
  return result == IDOK;
}

INT_PTR CALLBACK OptionsDialog::Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // Stores this object on the window from WM_INITDIALOG's lParam. Messages that arrive earlier
    // find no object and return FALSE.
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    reinterpret_cast<OptionsDialog*>(lParam)->dialog_ = dialog;
  }
  auto* self = reinterpret_cast<OptionsDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (!self) return FALSE;
  // An exception from a handler is shown as a warning instead of leaving the window procedure, and
  // the message then counts as handled.
  try {
    return self->Handle(message, wParam, lParam);
  } catch (const std::exception& error) {
    self->ShowWarning(error.what());
  } catch (...) {
    self->ShowWarning("未知错误");
  }
  return TRUE;
}

INT_PTR OptionsDialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Build();
      presenter_->Fill();
      // Starts polling the online state once a second, after Fill has set the initial state.
      // WM_DESTROY stops the timer.
      SetTimer(dialog_, kOnlineStateTimer, 1000, nullptr);
      SetFocus(GetDlgItem(dialog_, kTreeId));
      return FALSE;  // the focus is set
    case WM_TIMER:
      if (wParam == kOnlineStateTimer) presenter_->FollowOnlineState();
      return TRUE;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return TRUE;
    case WM_NOTIFY:
      OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
      return TRUE;
    case kFieldLeftMessage:
      OnFieldLeft(static_cast<TextField>(wParam));
      return TRUE;
    case WM_DESTROY:
      KillTimer(dialog_, kOnlineStateTimer);
      return FALSE;
  }
  return FALSE;
}

// Adds the origin in layout units before scaling, so page controls sit relative to kPageOrigin.
RECT OptionsDialog::ScaledBox(RECT box, POINT origin) const {
  return RECT{Scaled(origin.x + box.left), Scaled(origin.y + box.top), Scaled(origin.x + box.right),
              Scaled(origin.y + box.bottom)};
}

HWND OptionsDialog::AddControl(const wchar_t* type, std::string_view text, DWORD style,
                               DWORD exStyle, RECT box, int id, HFONT font) {
  // WS_CHILD is added to every control. The id goes in the HMENU parameter, as Win32 requires for
  // child windows.
  HWND control = CreateWindowExW(exStyle, type, ToWide(text).c_str(), WS_CHILD | style, box.left,
                                 box.top, box.right - box.left, box.bottom - box.top, dialog_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

void OptionsDialog::Build() {
  HDC screen = GetDC(nullptr);
  dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // The font is fetched again and pageControls_ is cleared on each Build, because Build runs every
  // time the dialog is shown.
  font_ = currentFont_();
  bold_ = BoldOf(font_);
  pageControls_.clear();
  SetWindowTextW(dialog_, ToWide(text::kCaption).c_str());

  // Grows the scaled client size to the full window size for the current styles. The window is
  // then centred on the visible owner, or on the work area otherwise. For example, an owner
  // spanning x 100 to 900 with a 400-wide dialog gives left (100 + 900 - 400) / 2 = 300.
  RECT frame{0, 0, Scaled(kDialogWidth), Scaled(kDialogHeight)};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(dialog_, GWL_EXSTYLE)));
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  RECT area{};
  if (!owner_ || !IsWindowVisible(owner_) || !GetWindowRect(owner_, &area))
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  SetWindowPos(dialog_, nullptr, (area.left + area.right - width) / 2,
               (area.top + area.bottom - height) / 2, width, height, SWP_NOZORDER);

  // TTS_ALWAYSTIP shows hints even when the dialog is not the active window.
  tips_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog_, nullptr,
                          GetModuleHandleW(nullptr), nullptr);

  AddControl(
      WC_TREEVIEWW, "",
      WS_VISIBLE | WS_TABSTOP | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
      WS_EX_CLIENTEDGE, ScaledBox(kTreeBox, {0, 0}), kTreeId, font_);

  // Each page with a header gets a bold title and an explanation. Their ids, kHeaderTitleId +
  // index and kHeaderTitleId + 20 + index, stay apart only while index stays below 20.
  for (int index = 0; index < kPageCount; ++index) {
    const auto header = HeaderOf(static_cast<OptionsPage>(index));
    if (!header) continue;
    const auto page = static_cast<OptionsPage>(index);
    pageControls_.emplace_back(
        AddControl(L"STATIC", header->title, SS_NOPREFIX, 0,
                   ScaledBox(kHeaderTitleBox, kPageOrigin), kHeaderTitleId + index, bold_.get()),
        page);
    pageControls_.emplace_back(
        AddControl(L"STATIC", header->explanation, SS_NOPREFIX, 0,
                   ScaledBox(kHeaderTextBox, kPageOrigin), kHeaderTitleId + 20 + index, font_),
        page);
  }

  for (const ControlSpec& spec : OptionsControls()) {
    const Styles styles = StylesOf(spec.kind);
    std::string_view caption = spec.text;
    // The i-th button after RestoreStartPage takes its caption from the i-th repair action, so the
    // button order must follow kRepairActions.
    for (std::size_t i = 0; i < kRepairActions.size(); ++i)
      if (spec.id == ButtonId(static_cast<OptionsButton>(
                         static_cast<int>(OptionsButton::RestoreStartPage) + i)))
        caption = core::InfoOf(kRepairActions[i]).caption;
    HWND control = AddControl(styles.type, caption, styles.style, styles.exStyle,
                              ScaledBox(spec.box, kPageOrigin), spec.id, font_);
    pageControls_.emplace_back(control, spec.page);
    if (const auto field = FieldOfId(spec.id); field && IsNumeric(*field))
      SendMessageW(control, EM_LIMITTEXT, kNumberLength, 0);
    if (!spec.hint.empty()) {
      std::wstring hint = ToWide(spec.hint);
      TTTOOLINFOW tool{};
      tool.cbSize = sizeof tool;
      // With TTF_IDISHWND, uId is the control's handle, and TTF_SUBCLASS lets the tooltip watch
      // that control's mouse messages itself.
      tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
      tool.hwnd = dialog_;
      tool.uId = reinterpret_cast<UINT_PTR>(control);
      tool.lpszText = hint.data();
      SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
  }
  // Items are added in kConnectionTypes order, so a combo index equals the stored connection type.
  for (std::string_view type : kConnectionTypes)
    SendMessageW(Item(kConnectionTypeId), CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(ToWide(type).c_str()));
  HWND servers = Item(kServerListId);
  // The single column is the list's width minus a vertical scroll bar, so rows fit without
  // horizontal scrolling once the list grows long.
  ListView_SetExtendedListViewStyle(servers, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  RECT serverArea{};
  GetClientRect(servers, &serverArea);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  column.cx = serverArea.right - GetSystemMetrics(SM_CXVSCROLL);
  ListView_InsertColumn(servers, 0, &column);

  // OK and Cancel are created visible and are not in pageControls_, so they stay shown on every
  // page.
  AddControl(L"BUTTON", "确定(&O)", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0,
             ScaledBox(kOkBox, {0, 0}), IDOK, font_);
  AddControl(L"BUTTON", "取消(&C)", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0,
             ScaledBox(kCancelBox, {0, 0}), IDCANCEL, font_);
  BuildTree();
}

// Level-0 nodes become groups, and deeper nodes go under the most recent group. Each item's lParam
// holds its index in OptionsTree, which is passed back to the presenter on selection. pageItems_
// records the item for each page so ShowPage can select it.
void OptionsDialog::BuildTree() {
  HWND tree = Item(kTreeId);
  HTREEITEM group = TVI_ROOT;
  std::vector<HTREEITEM> groups;
  const auto nodes = OptionsTree();
  for (std::size_t index = 0; index < nodes.size(); ++index) {
    const TreeNode& node = nodes[index];
    std::wstring text = ToWide(node.text);
    TVINSERTSTRUCTW insert{};
    insert.hParent = node.level == 0 ? TVI_ROOT : group;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = text.data();
    insert.item.lParam = static_cast<LPARAM>(index);
    HTREEITEM item = TreeView_InsertItem(tree, &insert);
    if (node.level == 0) {
      group = item;
      groups.push_back(item);
    }
    if (node.page) pageItems_[static_cast<std::size_t>(*node.page)] = item;
  }
  // Groups are expanded only after all children are inserted, because expanding an empty item has
  // no effect.
  for (HTREEITEM item : groups) TreeView_Expand(tree, item, TVE_EXPAND);
}

void OptionsDialog::ShowPage(OptionsPage page) {
  for (const auto& [control, onPage] : pageControls_)
    ShowWindow(control, onPage == page ? SW_SHOW : SW_HIDE);
  // The selection made here raises TVN_SELCHANGED. With updating_ set, OnNotify ignores it instead
  // of passing it back to the presenter.
  updating_ = true;
  TreeView_SelectItem(Item(kTreeId), pageItems_[static_cast<std::size_t>(page)]);
  updating_ = false;
}

void OptionsDialog::SetText(TextField field, std::string_view text) {
  // Suppresses the EN_CHANGE this causes, so a presenter-driven text is not reported as a user
  // edit.
  updating_ = true;
  SetWindowTextW(Item(FieldId(field)), ToWide(text).c_str());
  updating_ = false;
}

void OptionsDialog::SetChecked(CheckBox box, bool checked) {
  // Setting a check this way sends no BN_CLICKED, so updating_ is not needed here.
  CheckDlgButton(dialog_, CheckBoxId(box), checked ? BST_CHECKED : BST_UNCHECKED);
}

void OptionsDialog::SetConnectionType(int index) {
  SendMessageW(Item(kConnectionTypeId), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void OptionsDialog::SetUsedTimeEditable(bool editable) {
  for (std::size_t i = 0; i < std::size(kOfflineFields); ++i) {
    HWND field = Item(FieldId(kOfflineFields[i]));
    EnableWindow(field, editable ? TRUE : FALSE);
    // A disabled field gets no mouse messages: the hint belongs to its place
    // on the dialog.
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = dialog_;
    tool.uId = kOnlineTips[i];
    // The tool for this field is removed first under its fixed id, so repeated calls do not pile
    // up tools.
    SendMessageW(tips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (editable) continue;
    std::wstring hint = ToWide(text::kUsedTimeOnline);
    tool.uFlags = TTF_SUBCLASS;
    tool.lpszText = hint.data();
    // The rectangle is taken in screen coordinates and mapped into the dialog's client area, where
    // the tool is registered.
    GetWindowRect(field, &tool.rect);
    MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&tool.rect), 2);
    SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void OptionsDialog::SetButtonEnabled(OptionsButton button, bool enabled) {
  HWND control = Item(ButtonId(button));
  // A button that goes grey under the focus hands it on.
  if (!enabled && GetFocus() == control) SendMessageW(dialog_, WM_NEXTDLGCTL, 0, FALSE);
  EnableWindow(control, enabled ? TRUE : FALSE);
}

void OptionsDialog::SetKeywords(const std::vector<std::string>& keywords) {
  HWND list = Item(kKeywordListId);
  updating_ = true;
  // Drawn once when filled, its storage taken at once: a long list then
  // fills in a moment.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  std::size_t characters = 0;
  for (const std::string& keyword : keywords) characters += keyword.size() + 1;
  // Reserves storage for the item count and an estimate of the text size. Each keyword's UTF-8
  // length plus a terminator is counted in wide characters, e.g. keywords of 3 and 5 bytes reserve
  // (4 + 6) * 2 = 20 bytes.
  SendMessageW(list, LB_INITSTORAGE, keywords.size(), characters * sizeof(wchar_t));
  for (const std::string& keyword : keywords)
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(keyword).c_str()));
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  updating_ = false;
}

void OptionsDialog::SetServers(const std::vector<std::string>& servers,
                               const std::vector<bool>& checked) {
  HWND list = Item(kServerListId);
  updating_ = true;
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  ListView_DeleteAllItems(list);
  // Sizes the list for all rows before they are inserted.
  ListView_SetItemCount(list, static_cast<int>(servers.size()));
  for (std::size_t line = 0; line < servers.size(); ++line) {
    std::wstring text = ToWide(servers[line]);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_STATE;
    item.iItem = static_cast<int>(line);
    item.pszText = text.data();
    // The check box with the row, not as a change of it afterwards.
    item.state = INDEXTOSTATEIMAGEMASK(line < checked.size() && checked[line] ? 2 : 1);
    item.stateMask = LVIS_STATEIMAGEMASK;
    ListView_InsertItem(list, &item);
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  updating_ = false;
}

void OptionsDialog::SetServerChecked(int line, bool checked) {
  updating_ = true;
  // The check change raises LVN_ITEMCHANGED. updating_ keeps it from reaching the presenter as a
  // click.
  ListView_SetCheckState(Item(kServerListId), line, checked);
  updating_ = false;
}

void OptionsDialog::FocusField(TextField field) {
  HWND control = Item(FieldId(field));
  // Remembers the field a failed check returned to, so OnFieldLeft skips checks for fields left on
  // the way back to it.
  returnedTo_ = control;
  SendMessageW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
  // Selects the whole text, so the user can type over the refused value.
  SendMessageW(control, EM_SETSEL, 0, -1);
}

void OptionsDialog::ShowWarning(std::string_view text) {
  // Before the dialog exists or after it closes, the message box is owned by the owner window.
  MessageBoxW(dialog_ ? dialog_ : owner_, ToWide(text).c_str(), ToWide(names::kTitle).c_str(),
              MB_OK | MB_ICONWARNING);
}

std::optional<std::string> OptionsDialog::AskOpenPath(std::string_view title,
                                                      std::string_view filter) {
  return tallyra::win32::AskFile(dialog_, tallyra::win32::FileDialogKind::Open, title, filter);
}

void OptionsDialog::OnFieldLeft(TextField field) {
  HWND control = Item(FieldId(field));
  // This runs from the posted message, so GetFocus already reports where the focus went.
  HWND focus = GetFocus();
  // Leaving for Cancel or another program checks nothing; nor does leaving
  // a field on the way back to the one a failed check returned to.
  if (!focus || focus == Item(IDCANCEL) || !IsChild(dialog_, focus)) return;
  if (returnedTo_ && focus == returnedTo_ && control != returnedTo_) return;
  // Leaving the returned-to field itself clears the mark, so that field is checked normally.
  if (control == returnedTo_) returnedTo_ = nullptr;
  presenter_->OnFieldLeft(field);
}

void OptionsDialog::OnCommand(int id, int code, HWND) {
  if (id == IDOK) {
    // OK closes the dialog only when the presenter accepts the form.
    if (presenter_->OnOk()) EndDialog(dialog_, IDOK);
    return;
  }
  if (id == IDCANCEL) {
    EndDialog(dialog_, IDCANCEL);
    return;
  }
  if (const auto field = FieldOfId(id)) {
    if (code == EN_CHANGE && !updating_)
      presenter_->OnTextChanged(*field, WindowText(Item(id)));
    else if (code == EN_KILLFOCUS &&
             (IsNumeric(*field) || PageOf(*field) == OptionsPage::TrafficPlan))
      PostMessageW(dialog_, kFieldLeftMessage, static_cast<WPARAM>(*field), 0);
    return;
  }
  if (const auto box = CheckBoxOfId(id)) {
    if (code == BN_CLICKED)
      presenter_->OnChecked(*box, IsDlgButtonChecked(dialog_, id) == BST_CHECKED);
    return;
  }
  if (id == kConnectionTypeId && code == CBN_SELCHANGE) {
    presenter_->OnConnectionTypeChosen(
        static_cast<int>(SendMessageW(Item(id), CB_GETCURSEL, 0, 0)));
    return;
  }
  if (id == kKeywordListId && code == LBN_SELCHANGE && !updating_) {
    presenter_->OnKeywordSelected(static_cast<int>(SendMessageW(Item(id), LB_GETCURSEL, 0, 0)));
    return;
  }
  // Every remaining control reacts only to clicks.
  if (code != BN_CLICKED) return;
  switch (id) {
    case kChooseProgramId:
      return presenter_->OnChooseStartupProgram();
    case kClearProgramId:
      return presenter_->OnClearStartupProgram();
    case kChoosePictureId:
      return presenter_->OnChooseToolbarPicture();
    case kClearPictureId:
      return presenter_->OnClearToolbarPicture();
  }
  // Button ids are kFirstButtonId plus the OptionsButton value. Values from RestoreStartPage on
  // index kRepairActions in order, and values outside it are ignored.
  const int button = id - kFirstButtonId;
  switch (static_cast<OptionsButton>(button)) {
    case OptionsButton::InsertKeyword:
      return presenter_->OnInsertKeyword();
    case OptionsButton::DeleteKeyword:
      return presenter_->OnDeleteKeyword();
    case OptionsButton::AddServer:
      return presenter_->OnAddServer();
    case OptionsButton::DeleteServer:
      return presenter_->OnDeleteServer();
    default: {
      const int repair = button - static_cast<int>(OptionsButton::RestoreStartPage);
      if (repair >= 0 && repair < static_cast<int>(kRepairActions.size()))
        presenter_->OnRepair(kRepairActions[static_cast<std::size_t>(repair)]);
    }
  }
}

void OptionsDialog::OnNotify(const NMHDR& header) {
  // While updating_ is set, every notification is ignored, including tree and list changes caused
  // by the presenter's own calls.
  if (updating_) return;
  if (header.idFrom == kTreeId && header.code == TVN_SELCHANGEDW) {
    const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
    presenter_->OnTreeNodeSelected(static_cast<int>(change.itemNew.lParam));
    return;
  }
  if (header.idFrom != kServerListId || header.code != LVN_ITEMCHANGED) return;
  const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
  if (!(change.uChanged & LVIF_STATE) || change.iItem < 0) return;
  // XOR keeps only the state bits that changed, which separates check changes from selection
  // changes in one notification.
  const UINT changed = change.uNewState ^ change.uOldState;
  // A check box that had no state image yet is being made, not clicked.
  if ((changed & LVIS_STATEIMAGEMASK) && (change.uOldState & LVIS_STATEIMAGEMASK))
    presenter_->OnServerCheckClicked(change.iItem);
  // Reports the first selected row, or -1 when the selection was cleared.
  if (changed & LVIS_SELECTED)
    presenter_->OnServerSelected(ListView_GetNextItem(header.hwndFrom, -1, LVNI_SELECTED));
}

}  // namespace tallyra::options::win32
