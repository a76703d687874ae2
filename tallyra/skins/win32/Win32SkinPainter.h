#pragma once
// Draws the main window, its pages, buttons, lists and status bar and the
// two pop-ups from a skin, or leaves them to the system. It subclasses the
// windows it is given and their children: the containers answer the
// controls' colour messages and erase with the skin's brushes, push buttons
// are drawn here, list views and the status bar take the skin's colours and
// every control its element's font (given back when the skin goes).

#include <windows.h>

#include <functional>
#include <map>
#include <memory>

#include "tallyra/skins/SkinViews.h"
#include "tallyra/skins/win32/SkinLook.h"

namespace tallyra::skins::win32 {

class Win32SkinPainter : public SkinPainter {
 public:
  // `highContrast` tells whether the system's high-contrast setting is on.
  explicit Win32SkinPainter(std::function<bool()> highContrast = SystemHighContrast);
  ~Win32SkinPainter() override;
  Win32SkinPainter(const Win32SkinPainter&) = delete;
  Win32SkinPainter& operator=(const Win32SkinPainter&) = delete;

  // `root` and the windows below it take `element`'s background, unless
  // attached with an element of their own.
  void Attach(HWND root, SkinElement element);
  // Called with the high-contrast setting whenever the system's settings
  // or colours change.
  void OnHighContrastChange(std::function<void(bool)> handler) { onHighContrast_ = handler; }

  void PaintSkin(const Skin& skin) override;
  void PaintPlainLook() override;

  // The look in use, for windows that draw themselves; null in the plain look.
  const SkinLook* Look() const { return look_.get(); }

  static bool SystemHighContrast();

 private:
  struct Attached {
    SkinElement element;
    bool root;      // attached by name, not as a child
    HFONT ownFont;  // the font it had before the skin
  };

  static LRESULT SubclassProc(void* self, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              bool& handled);
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  void AttachOne(HWND window, SkinElement element, bool root);
  void Restyle(HWND window, const Attached& attached);
  std::optional<SkinElement> ElementOf(HWND window) const;
  SkinElement ControlElement(HWND control) const;
  HBRUSH ControlColors(HWND control, HDC dc);
  bool Erase(HWND window, HDC dc);
  void DrawButton(HWND button, HDC dc) const;
  void DrawGroupBox(HWND box, HDC dc) const;
  void Refresh();

  std::function<bool()> highContrast_;
  std::function<void(bool)> onHighContrast_;
  std::unique_ptr<SkinLook> look_;
  std::map<HWND, Attached> windows_;
};

}  // namespace tallyra::skins::win32
