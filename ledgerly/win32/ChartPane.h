#pragma once
// The chart pane under the grid: paints a Chart in the system's colours at
// the screen's DPI, shows the figures of the bar under the mouse or chosen
// with the arrow keys in a tip and through a callback (the status bar), and
// gives its picture for the clipboard or a PNG file.

#include <windows.h>

#include <functional>
#include <string>

#include "common/win32/Gdi.h"
#include "common/win32/Window.h"
#include "ledgerly/Chart.h"
#include "ledgerly/ChartLayout.h"

namespace tallyra::ledgerly::win32 {

class ChartPane : public tallyra::win32::Window {
 public:
  using FiguresShown = std::function<void(const std::string& figures)>;

  ChartPane() = default;

  // Creates the pane, hidden, as child `id` of `parent`.
  void Create(HWND parent, int id, HFONT font, FiguresShown figuresShown);
  void SetChart(const Chart& chart);
  // The bar the keyboard or the mouse chose; -1 for none.
  int Selected() const { return selected_; }

  // The pane's picture as it is on screen, as a device-independent bitmap.
  tallyra::win32::UniqueBitmap Picture() const;
  // Puts the picture on the clipboard; false with the system's error set.
  [[nodiscard]] bool CopyToClipboard() const;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(HDC dc, const RECT& area) const;
  ChartPlaces Places(HDC dc, const RECT& area) const;
  void Select(int bar);
  int Dpi() const;

  HWND tip_ = nullptr;  // destroyed with the pane
  HFONT font_ = nullptr;
  FiguresShown figuresShown_;
  Chart chart_;
  int selected_ = -1;
  bool trackingMouse_ = false;
};

}  // namespace tallyra::ledgerly::win32
