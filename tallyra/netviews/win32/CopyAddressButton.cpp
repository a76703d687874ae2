/*
 * Builds a hidden panel holding one push button and a tooltip for it, and reports the button's
 * clicks through onClick; the window shows the panel later.
 */
#include "tallyra/netviews/win32/CopyAddressButton.h"

#include <commctrl.h>

namespace tallyra::netviews::win32 {
namespace {

using tallyra::win32::MakeChild;

constexpr UINT kButtonId = 1;
wchar_t kHint[] = L"复制当前IP到粘贴板";

}  // namespace

void CopyAddressButton::Create(HWND parent, RECT area, HFONT font) {
  CreatePanel(parent, area);
  // CreatePanel makes the panel visible, so it is hidden at once.
  ShowWindow(Handle(), SW_HIDE);
  button_ = MakeChild(Handle(), WC_BUTTONW, L"复制", WS_TABSTOP | BS_PUSHBUTTON,
                      RECT{0, 0, area.right - area.left, area.bottom - area.top}, font, kButtonId);
  hint_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0,
                          0, 0, Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // TTF_SUBCLASS lets the tooltip watch the button's mouse messages itself, and TTF_IDISHWND makes
  // uId the button's handle rather than a numeric id.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(button_);
  // kHint is a non-const array because lpszText takes a non-const pointer.
  tool.lpszText = kHint;
  SendMessageW(hint_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

bool CopyAddressButton::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT&) {
  // Only a click of this button counts; other commands fall to the default handling.
  if (message != WM_COMMAND || LOWORD(wParam) != kButtonId || HIWORD(wParam) != BN_CLICKED)
    return false;
  if (onClick) onClick();
  return true;
}

}  // namespace tallyra::netviews::win32
