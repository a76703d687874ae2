#pragma once
// A plain child window that hands its messages to a C++ object: the
// controls it holds notify it, not the top-level window.

#include <windows.h>

namespace tallyra::netviews::win32 {

class PanelWindow {
 public:
  PanelWindow() = default;
  virtual ~PanelWindow();
  PanelWindow(const PanelWindow&) = delete;
  PanelWindow& operator=(const PanelWindow&) = delete;

  HWND Handle() const { return window_; }

 protected:
  // Creates the window as a child of `parent` filling `area`.
  void CreatePanel(HWND parent, RECT area);
  // True when handled (`result` starts at 0); the others go to
  // DefWindowProc. Exceptions are caught at the window procedure.
  virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
};

// A child control of `parent` with the given class, text and style, in the font.
HWND MakeChild(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, RECT box,
               HFONT font, UINT id = 0, DWORD exStyle = 0);

}  // namespace tallyra::netviews::win32
