#pragma once
// A plain child window that hands its messages to a C++ object: the
// controls it holds notify it, not the top-level window.

#include <windows.h>

#include "common/win32/Window.h"

namespace tallyra::win32 {

class PanelWindow : public Window {
 protected:
  // Creates the window as a child of `parent` filling `area`.
  void CreatePanel(HWND parent, RECT area);
  // True when handled (`result` starts at 0); the others go to
  // DefWindowProc. Exceptions are caught at the window procedure.
  virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) final;
};

// A child control of `parent` with the given class, text and style, in the font.
HWND MakeChild(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, RECT box,
               HFONT font, UINT id = 0, DWORD exStyle = 0);

}  // namespace tallyra::win32
