/*
 * Shows a modal prompt for one line of text and returns what was typed. AskText builds an
 * InputDialog window and adds the prompt, the edit box and two buttons. It then runs the shared
 * modal loop until the window sets done. The answer is filled only on OK, so a cancel or a close
 * returns nullopt.
 */
#include "tallyra/tasks/win32/InputDialog.h"

#include <commctrl.h>

#include "common/win32/DpiScale.h"
#include "common/win32/Wide.h"
#include "common/win32/Window.h"
#include "tallyra/tasks/win32/Controls.h"
#include "tallyra/tasks/win32/ModalLoop.h"

namespace tallyra::tasks::win32 {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 110;
constexpr int kEditId = 10;

class InputDialog final : public tallyra::win32::Window {
 public:
  bool Make(HWND owner, std::string_view title, DWORD style, SIZE size) {
    const std::wstring caption = tallyra::win32::ToWide(title);
    return Create(kInputDialogClass, {.exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT,
                                      .title = caption.c_str(),
                                      .style = style,
                                      .box = {0, 0, size.cx, size.cy},
                                      .parent = owner}) != nullptr;
  }

  HWND edit = nullptr;
  bool done = false;
  std::optional<std::string> answer;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Each activation, including a return from another window, puts the caret back in the edit
    // box.
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) {
      SetFocus(edit);
      return 0;
    }
    if (message == WM_COMMAND || message == WM_CLOSE) {
      // Closing from the frame is handled as a Cancel click.
      const WORD id = message == WM_CLOSE ? IDCANCEL : LOWORD(wParam);
      if (id == IDOK) {
        const int length = GetWindowTextLengthW(edit);
        // The buffer has room for the terminating null that GetWindowTextW writes, and resize then
        // drops it; an empty edit gives an empty string, not nullopt.
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        GetWindowTextW(edit, text.data(), length + 1);
        text.resize(static_cast<std::size_t>(length));
        answer = tallyra::win32::FromWide(text);
      }
      // Other commands, such as edit notifications, fall through to default handling.
      if (id == IDOK || id == IDCANCEL) {
        done = true;
        return 0;
      }
    }
    return Default(message, wParam, lParam);
  }
};

}  // namespace

std::optional<std::string> AskText(HWND owner, HFONT font, std::string_view title,
                                   std::string_view prompt, std::string_view initial) {
  InputDialog dialog;
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME;
  // Laid out for 96 DPI, shown at the screen's.
  const int dpi = tallyra::win32::ScreenDpi();
  RECT frame{0, 0, tallyra::win32::Scaled(kWidth, dpi), tallyra::win32::Scaled(kHeight, dpi)};
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
  // If the window can't be created, the call counts as a cancel.
  if (!dialog.Make(owner, title, style, {frame.right - frame.left, frame.bottom - frame.top}))
    return std::nullopt;
  HWND window = dialog.Handle();
  MakeControl(window, WC_STATICW, prompt, 0, 0, RECT{12, 10, kWidth - 12, 28}, font);
  dialog.edit = MakeControl(window, WC_EDITW, initial, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                            kEditId, RECT{12, 32, kWidth - 12, 54}, font);
  MakeControl(window, WC_BUTTONW, "确定", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK,
              RECT{kWidth - 172, kHeight - 34, kWidth - 96, kHeight - 10}, font);
  MakeControl(window, WC_BUTTONW, "取消", WS_TABSTOP, IDCANCEL,
              RECT{kWidth - 88, kHeight - 34, kWidth - 12, kHeight - 10}, font);
  tallyra::win32::ScaleChildren(window, tallyra::win32::kLayoutDpi, dpi);
  CentreOnDesktop(window);
  // Selects all of the initial text, so typing replaces it.
  SendMessageW(dialog.edit, EM_SETSEL, 0, -1);
  RunModal(window, owner, dialog.done);
  return dialog.answer;
}

}  // namespace tallyra::tasks::win32
