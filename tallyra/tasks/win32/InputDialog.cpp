#include "tallyra/tasks/win32/InputDialog.h"

#include <commctrl.h>

#include "common/win32/DpiScale.h"
#include "common/win32/Wide.h"
#include "common/win32/WindowClass.h"
#include "tallyra/tasks/win32/Controls.h"
#include "tallyra/tasks/win32/ModalLoop.h"

namespace tallyra::tasks::win32 {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 110;
constexpr int kEditId = 10;

struct DialogState {
  HWND edit = nullptr;
  bool done = false;
  std::optional<std::string> answer;
};

LRESULT CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (state && message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) {
    SetFocus(state->edit);
    return 0;
  }
  if (state && (message == WM_COMMAND || message == WM_CLOSE)) {
    const WORD id = message == WM_CLOSE ? IDCANCEL : LOWORD(wParam);
    if (id == IDOK) {
      const int length = GetWindowTextLengthW(state->edit);
      std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
      GetWindowTextW(state->edit, text.data(), length + 1);
      text.resize(static_cast<std::size_t>(length));
      state->answer = tallyra::win32::FromWide(text);
    }
    if (id == IDOK || id == IDCANCEL) {
      state->done = true;
      return 0;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

std::optional<std::string> AskText(HWND owner, HFONT font, std::string_view title,
                                   std::string_view prompt, std::string_view initial) {
  tallyra::win32::RegisterWindowClass(kInputDialogClass, DialogProc);
  DialogState state;
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME;
  // Laid out for 96 DPI, shown at the screen's.
  const int dpi = tallyra::win32::ScreenDpi();
  RECT frame{0, 0, tallyra::win32::Scaled(kWidth, dpi), tallyra::win32::Scaled(kHeight, dpi)};
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
  HWND window =
      CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kInputDialogClass,
                      tallyra::win32::ToWide(title).c_str(), style, 0, 0, frame.right - frame.left,
                      frame.bottom - frame.top, owner, nullptr, GetModuleHandleW(nullptr), &state);
  if (!window) return std::nullopt;
  MakeControl(window, WC_STATICW, prompt, 0, 0, RECT{12, 10, kWidth - 12, 28}, font);
  state.edit = MakeControl(window, WC_EDITW, initial, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                           kEditId, RECT{12, 32, kWidth - 12, 54}, font);
  MakeControl(window, WC_BUTTONW, "确定", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK,
              RECT{kWidth - 172, kHeight - 34, kWidth - 96, kHeight - 10}, font);
  MakeControl(window, WC_BUTTONW, "取消", WS_TABSTOP, IDCANCEL,
              RECT{kWidth - 88, kHeight - 34, kWidth - 12, kHeight - 10}, font);
  tallyra::win32::ScaleChildren(window, tallyra::win32::kLayoutDpi, dpi);
  CentreOnDesktop(window);
  SendMessageW(state.edit, EM_SETSEL, 0, -1);
  RunModal(window, owner, state.done);
  DestroyWindow(window);
  return state.answer;
}

}  // namespace tallyra::tasks::win32
