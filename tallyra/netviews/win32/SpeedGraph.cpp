/*
 * Draws the speed history as a line graph in a panel. Show copies the history's points and scale
 * and invalidates the panel. Paint draws into an off-screen bitmap and copies it to the window in
 * one step, and the background erase is suppressed. Draw places the scale text and "60秒" above the
 * plot and the legend to its right. It draws a grid of quarters by ten-second steps and one line
 * each for receive and send, with the newest point at the right edge.
 */
#include "tallyra/netviews/win32/SpeedGraph.h"

#include <algorithm>
#include <vector>

#include "common/win32/Gdi.h"
#include "common/win32/Wide.h"

namespace tallyra::netviews::win32 {
namespace {

using tallyra::win32::SelectedObject;
using tallyra::win32::UniqueBitmap;
using tallyra::win32::UniqueBrush;
using tallyra::win32::UniqueGdi;

constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kGrid = RGB(220, 220, 220);
constexpr COLORREF kText = RGB(64, 64, 64);
constexpr int kMargin = 4;
constexpr int kGridLines = 4;  // horizontal quarters
constexpr wchar_t kReceiveCaption[] = L"接收";
constexpr wchar_t kSendCaption[] = L"发送";

// Memory DCs from CreateCompatibleDC are freed with DeleteDC, so they get a deleter of their own.
struct DcDeleter {
  void operator()(HDC dc) const { DeleteDC(dc); }
};
using UniqueDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

// With DT_NOPREFIX an ampersand is drawn as written rather than underlining the next letter.
void DrawText(HDC dc, const std::wstring& text, RECT box, UINT format, COLORREF colour) {
  SetTextColor(dc, colour);
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              format | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

// A null font draws in the stock DEFAULT_GUI_FONT.
void SpeedGraph::Create(HWND parent, RECT area, HFONT font) {
  font_ = font;
  CreatePanel(parent, area);
}

void SpeedGraph::Show(const SpeedHistory& history) {
  points_ = history.Points();
  scale_ = history.Scale();
  InvalidateRect(Handle(), nullptr, FALSE);
}

void SpeedGraph::Draw(HDC dc, RECT area) const {
  UniqueBrush background(CreateSolidBrush(kBackground));
  FillRect(dc, &area, background.get());
  SelectedObject font(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);

  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int lineHeight = metrics.tmHeight;
  // The legend is as wide as its captions in the font at hand (at any DPI).
  SIZE receiveSize{}, sendSize{};
  GetTextExtentPoint32W(dc, kReceiveCaption, lstrlenW(kReceiveCaption), &receiveSize);
  GetTextExtentPoint32W(dc, kSendCaption, lstrlenW(kSendCaption), &sendSize);
  // With captions 24 pixels wide, the legend takes 32 pixels, and the plot in a 300-pixel-wide
  // area spans x 4 to 264.
  const int legendWidth = std::max(receiveSize.cx, sendSize.cx) + 2 * kMargin;
  // The plot: below the scale text, left of the legend.
  const RECT plot{area.left + kMargin, area.top + kMargin + lineHeight,
                  area.right - kMargin - legendWidth, area.bottom - kMargin};
  const int width = plot.right - plot.left;
  const int height = plot.bottom - plot.top;
  // When the area is too small for a plot, only the white background is drawn.
  if (width <= 0 || height <= 0) return;

  UniqueGdi<HPEN> gridPen(CreatePen(PS_SOLID, 1, kGrid));
  {
    SelectedObject pen(dc, gridPen.get());
    for (int line = 0; line <= kGridLines; ++line) {
      // With a height of 100, the five lines fall at plot.top plus 0, 25, 50, 75 and 100.
      const int y = plot.top + height * line / kGridLines;
      MoveToEx(dc, plot.left, y, nullptr);
      LineTo(dc, plot.right, y);
    }
    // Seven vertical lines split the 60-second span into six ten-second steps.
    for (int tenSeconds = 0; tenSeconds <= 6; ++tenSeconds) {
      const int x = plot.left + width * tenSeconds / 6;
      MoveToEx(dc, x, plot.top, nullptr);
      LineTo(dc, x, plot.bottom);
    }
  }

  // The scale text sits at the left above the plot and "60秒" at its right, both on the line
  // between the margin and the plot's top.
  DrawText(dc, tallyra::win32::ToWide(scale_.text),
           RECT{area.left + kMargin, area.top + kMargin / 2, plot.right, plot.top}, DT_LEFT, kText);
  DrawText(dc, L"60秒", RECT{plot.left, area.top + kMargin / 2, plot.right, plot.top}, DT_RIGHT,
           kText);

  auto plotLine = [&](COLORREF colour, double SpeedHistory::Point::*rate) {
    if (points_.empty()) return;
    std::vector<POINT> line;
    line.reserve(points_.size());
    for (const SpeedHistory::Point& point : points_) {
      // Age 0, the newest point, lands on plot.right and age kSpanMs on plot.left. A point 30000
      // ms old on a 260-wide plot sits 130 pixels left of the right edge.
      const double age = static_cast<double>(point.ageMs) / SpeedHistory::kSpanMs;
      // A rate equal to the scale's top reaches plot.top; a zero scale puts every point on the
      // bottom line.
      const double share = scale_.bytesPerSecond > 0 ? point.*rate / scale_.bytesPerSecond : 0;
      line.push_back(POINT{plot.right - static_cast<LONG>(age * width),
                           plot.bottom - static_cast<LONG>(share * height)});
    }
    UniqueGdi<HPEN> linePen(CreatePen(PS_SOLID, 2, colour));
    SelectedObject pen(dc, linePen.get());
    // Polyline needs two points, so a lone point gets a companion one pixel to its left and shows
    // as a short dash.
    if (line.size() == 1) line.push_back(POINT{line[0].x - 1, line[0].y});
    Polyline(dc, line.data(), static_cast<int>(line.size()));
  };
  plotLine(kReceiveColour, &SpeedHistory::Point::inPerSecond);
  plotLine(kSendColour, &SpeedHistory::Point::outPerSecond);

  // The receive caption is level with the plot's top and the send caption one line lower, each
  // drawn in its line's colour.
  const RECT legend{plot.right + kMargin, plot.top, area.right, plot.top + lineHeight};
  DrawText(dc, kReceiveCaption, legend, DT_LEFT, kReceiveColour);
  DrawText(dc, kSendCaption,
           RECT{legend.left, legend.bottom, legend.right, legend.bottom + lineHeight}, DT_LEFT,
           kSendColour);
}

void SpeedGraph::Paint() {
  PAINTSTRUCT paint;
  HDC target = BeginPaint(Handle(), &paint);
  RECT client;
  GetClientRect(Handle(), &client);
  UniqueDc memory(CreateCompatibleDC(target));
  UniqueBitmap bitmap(CreateCompatibleBitmap(target, client.right, client.bottom));
  // Both objects are needed to draw off-screen; without them only BeginPaint and EndPaint run.
  if (memory && bitmap) {
    // Declared after memory and bitmap, so it is destroyed before they are.
    SelectedObject selected(memory.get(), bitmap.get());
    Draw(memory.get(), client);
    // The finished image is copied in one step, so the window never shows a half-drawn graph.
    BitBlt(target, 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
  }
  EndPaint(Handle(), &paint);
}

bool SpeedGraph::OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
  switch (message) {
    case WM_ERASEBKGND:
      result = 1;  // Paint covers every pixel
      return true;
    case WM_PAINT:
      Paint();
      result = 0;
      return true;
  }
  return false;
}

}  // namespace tallyra::netviews::win32
