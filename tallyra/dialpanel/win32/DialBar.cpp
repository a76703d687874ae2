/*
 * Builds the connection bar's child controls inside a panel and routes their notifications. A
 * selection change in the entry box goes to onEntrySelected with the box's current index, and a
 * button click is re-sent as WM_COMMAND to the root window. Create must run before any other
 * method, because the others act on the handles it stores. Connect and view occupy the same
 * rectangle, so callers switch between them with ShowConnectButton and ShowViewButton.
 */
#include "tallyra/dialpanel/win32/DialBar.h"

#include <commctrl.h>

#include "common/win32/Wide.h"
#include "tallyra/core/ActionTable.h"

namespace tallyra::dialpanel::win32 {
namespace {

using core::Action;
using tallyra::win32::MakeChild;
using tallyra::win32::ToWide;

constexpr int kCaptionWidth = 66;
constexpr int kButtonWidth = 64;
constexpr int kGap = 6;

UINT IdOf(Action action) { return static_cast<UINT>(action); }

}  // namespace

void DialBar::Create(HWND page, RECT area, HFONT font) {
  CreatePanel(page, area);
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  // The caption is 16 pixels high, centred vertically and one pixel lower; a 24-pixel bar gives
  // top 5 and bottom 21.
  MakeChild(Handle(), WC_STATICW, ToWide("连接列表：").c_str(), SS_LEFT | SS_NOPREFIX,
            RECT{2, (height - 16) / 2 + 1, 2 + kCaptionWidth, (height - 16) / 2 + 17}, font);
  // Two buttons, the gap between them and a 2-pixel right margin fill the right end; a width of
  // 400 gives 400 - 128 - 6 - 2 = 264.
  const int buttonsLeft = width - 2 * kButtonWidth - kGap - 2;
  // For a drop-down list the height given at creation includes the opened list, so 200 limits the
  // list and not the visible box; the box ends kGap before the buttons.
  entryBox_ = MakeChild(Handle(), WC_COMBOBOXW, L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                        RECT{2 + kCaptionWidth, 0, buttonsLeft - kGap, 200}, font);
  // Both connect and view are placed in this first slot.
  const RECT first{buttonsLeft, 0, buttonsLeft + kButtonWidth, height};
  const RECT second{buttonsLeft + kButtonWidth + kGap, 0, width - 2, height};
  const DWORD style = WS_TABSTOP | BS_PUSHBUTTON;
  connect_ = MakeChild(Handle(), WC_BUTTONW, ToWide(core::InfoOf(Action::Connect).caption).c_str(),
                       style, first, font, IdOf(Action::Connect));
  view_ = MakeChild(Handle(), WC_BUTTONW, ToWide("查看(&L)").c_str(), style, first, font,
                    IdOf(Action::ViewDialEntry));
  // The view button starts hidden, so only connect shows in the shared slot.
  ShowWindow(view_, SW_HIDE);
  disconnect_ =
      MakeChild(Handle(), WC_BUTTONW, ToWide(core::InfoOf(Action::Disconnect).caption).c_str(),
                style, second, font, IdOf(Action::Disconnect));
}

// Other actions give nullptr, which SetActionEnabled then ignores.
HWND DialBar::Button(Action action) const {
  switch (action) {
    case Action::Connect:
      return connect_;
    case Action::ViewDialEntry:
      return view_;
    case Action::Disconnect:
      return disconnect_;
    default:
      return nullptr;
  }
}

void DialBar::ShowEntries(const std::vector<std::wstring>& names) {
  SendMessageW(entryBox_, CB_RESETCONTENT, 0, 0);
  for (const auto& name : names)
    SendMessageW(entryBox_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  // Selection -1 leaves no entry chosen after the list is replaced.
  SendMessageW(entryBox_, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void DialBar::ShowSelection(int index) {
  SendMessageW(entryBox_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DialBar::SetActionEnabled(Action action, bool enabled) {
  if (HWND button = Button(action)) EnableWindow(button, enabled ? TRUE : FALSE);
}

void DialBar::ShowConnectButton(bool visible) { ShowWindow(connect_, visible ? SW_SHOW : SW_HIDE); }

void DialBar::ShowViewButton(bool visible) { ShowWindow(view_, visible ? SW_SHOW : SW_HIDE); }

// Every WM_COMMAND is reported as handled, even one matching neither case; CB_GETCURSEL gives -1
// when nothing is selected.
bool DialBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message != WM_COMMAND) return false;
  const auto control = reinterpret_cast<HWND>(lParam);
  if (control == entryBox_ && HIWORD(wParam) == CBN_SELCHANGE) {
    if (onEntrySelected)
      onEntrySelected(static_cast<int>(SendMessageW(entryBox_, CB_GETCURSEL, 0, 0)));
  } else if (HIWORD(wParam) == BN_CLICKED) {
    // The main window runs the action, only while it is enabled.
    result = SendMessageW(GetAncestor(Handle(), GA_ROOT), WM_COMMAND, wParam, lParam);
  }
  return true;
}

}  // namespace tallyra::dialpanel::win32
