/*
 * Creates a panel as a child window of its own class and routes the panel's messages to a
 * subclass. HandleMessage offers each message to OnMessage first and sends the unhandled ones to
 * the default procedure. MakeChild creates a visible control under a parent and gives it a font.
 */
#include "common/win32/PanelWindow.h"

namespace tallyra::win32 {
namespace {

constexpr wchar_t kPanelClass[] = L"TallyraViewPanel";

}  // namespace

void PanelWindow::CreatePanel(HWND parent, RECT area) {
  // WS_EX_CONTROLPARENT lets dialog-style keyboard navigation step into the controls inside the
  // panel.
  Create(kPanelClass, {.exStyle = WS_EX_CONTROLPARENT,
                       .style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                       .box = area,
                       .parent = parent});
}

LRESULT PanelWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (OnMessage(message, wParam, lParam, result)) return result;
  return Default(message, wParam, lParam);
}

HWND MakeChild(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, RECT box,
               HFONT font, UINT id, DWORD exStyle) {
  // WS_CHILD and WS_VISIBLE are always added to the caller's style, and the id travels in the
  // HMENU slot as a child identifier.
  HWND child = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, box.left,
                               box.top, box.right - box.left, box.bottom - box.top, parent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                               GetModuleHandleW(nullptr), nullptr);
  if (child && font) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

}  // namespace tallyra::win32
