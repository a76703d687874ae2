#pragma once
// The live speed graph: the receive and send rates of the last 60 seconds
// as two lines against a scale, painted off-screen and copied in one step.

#include <windows.h>

#include "common/win32/PanelWindow.h"
#include "tallyra/netviews/SpeedHistory.h"

namespace tallyra::netviews::win32 {

inline constexpr COLORREF kReceiveColour = RGB(0, 160, 0);
inline constexpr COLORREF kSendColour = RGB(220, 0, 0);

class SpeedGraph final : public tallyra::win32::PanelWindow {
 public:
  void Create(HWND parent, RECT area, HFONT font);
  // The newest history; the graph redraws itself.
  void Show(const SpeedHistory& history);

  // Draws the graph into `dc` over `area`.
  void Draw(HDC dc, RECT area) const;

 private:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void Paint();

  HFONT font_ = nullptr;
  std::deque<SpeedHistory::Point> points_;
  SpeedScale scale_ = ScaleFor(0);
};

}  // namespace tallyra::netviews::win32
