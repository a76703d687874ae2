/*
 * Lays out the process page: a two-column ReportList with grid lines above a row of two buttons at
 * the panel's bottom right, with Refresh to the left of Terminate. Selection notices from the list
 * and clicks of the two buttons go to the handlers the logic sets. Terminate starts disabled until
 * the logic enables it.
 */
#include "tallyra/netviews/win32/ProcessPanel.h"

#include <array>

namespace tallyra::netviews::win32 {
namespace {

using tallyra::win32::MakeChild;

constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kGap = 6;

constexpr std::array<ListColumn, 2> kColumns = {{{"进程ID", 100}, {"名称", 220}}};

}  // namespace

void ProcessPanel::Create(HWND parent, RECT area, HFONT font) {
  CreatePanel(parent, area);
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  // For a 400 by 300 panel, the buttons span y 277 to 300 and the list ends at 271. Terminate
  // spans x 325 to 400 and Refresh 244 to 319.
  const int buttonTop = height - kButtonHeight;
  list_.Create(Handle(), RECT{0, 0, width, buttonTop - kGap}, font, kColumns, true);
  const int right = width - kButtonWidth;
  MakeChild(Handle(), L"BUTTON", L"刷新(&R)", WS_TABSTOP | BS_PUSHBUTTON,
            RECT{right - kGap - kButtonWidth, buttonTop, right - kGap, height}, font,
            kRefreshButton);
  MakeChild(Handle(), L"BUTTON", L"终止(&T)", WS_TABSTOP | BS_PUSHBUTTON | WS_DISABLED,
            RECT{right, buttonTop, width, height}, font, kTerminateButton);
}

void ProcessPanel::ShowRows(const std::vector<TextRow>& rows, std::optional<std::size_t> selected) {
  list_.Fill(rows, selected);
}

void ProcessPanel::SetTerminateEnabled(bool enabled) {
  EnableWindow(Button(kTerminateButton), enabled);
}

bool ProcessPanel::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT&) {
  if (list_.HandleSelectionNotice(message, lParam, onSelectionChanged)) return true;
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return false;
  const UINT id = LOWORD(wParam);
  std::function<void()>* handler = id == kRefreshButton     ? &onRefresh
                                   : id == kTerminateButton ? &onTerminate
                                                            : nullptr;
  // Clicks of other buttons, or of a button whose handler is unset, go to the default handling.
  if (!handler || !*handler) return false;
  (*handler)();
  return true;
}

}  // namespace tallyra::netviews::win32
