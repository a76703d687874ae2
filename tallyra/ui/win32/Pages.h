#pragma once
// The left button panel with the five page buttons and the notebook with
// the five pages and their controls.

#include <windows.h>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tallyra/core/HistoryView.h"
#include "tallyra/core/LabelView.h"
#include "tallyra/dialpanel/win32/DialPanelWindows.h"
#include "tallyra/netviews/win32/NetworkViews.h"
#include "tallyra/ui/win32/Commands.h"

namespace tallyra::ui::win32 {

inline constexpr int kButtonPanelWidth = 112;
// The check button on the event log's caption bar, which clears the log.
inline constexpr UINT kClearEventLogButton = 0x7E00;
inline constexpr std::string_view kClearEventLogHint = "清空日志";

// The pages show the logic's labels and the month history.
class Pages : public core::LabelView, public core::HistoryView {
 public:
  // Fills `area` of `parent`; the page buttons send their page command to
  // `parent`, which owns `hints` (the tooltip control showing their hints).
  void Create(HWND parent, RECT area, HFONT font, HWND hints);
  void Show(int index);
  int Current() const { return current_; }

  // Controls by their names: "MonthTime", "EventLog", "HistoryList"...
  HWND Control(std::string_view name) const;
  // The container window of page `index`.
  HWND Page(int index) const { return pages_[static_cast<std::size_t>(index)]; }

  // The connection list and the graph on the network-state page, the
  // process list on the process page and the copy button beside the IP address.
  void PlaceNetworkViews(netviews::win32::NetworkViews& views);
  // The connection bar between the link information and the event log.
  void PlaceDialBar(dialpanel::win32::DialPanelWindows& panel);

  void SetLabel(core::Label label, std::string_view text) override;
  void SetHistory(const std::vector<core::HistoryRow>& rows) override;
  // A label's text as the window shows it, for tests that drive the window.
  std::string LabelText(core::Label label) const;

 private:
  HWND MakeLabel(HWND page, std::string_view text, int x, int y, int width);
  HWND MakeGroup(HWND page, std::string_view text, RECT box);
  // A caption ("主机名：") and the value label named `name` to its right.
  void MakeField(HWND page, std::string_view caption, std::string_view name, int x, int y,
                 int width);
  void BuildLinkInfo(HWND page, SIZE size);
  void BuildNetState(HWND page, SIZE size);
  void BuildHistory(HWND page, SIZE size);
  void BuildProcessList(HWND page, SIZE size);
  void Remember(std::string_view name, HWND control);
  // Its hint comes from the parent's TTN_GETDISPINFO.
  void AddHint(HWND control);

  HFONT font_ = nullptr;
  HWND parent_ = nullptr;
  HWND hints_ = nullptr;
  std::array<HWND, kPageCount> buttons_{};
  std::array<HWND, kPageCount> pages_{};
  std::map<std::string, HWND, std::less<>> controls_;
  int current_ = -1;
  RECT copyButtonArea_{};
  RECT connectionListArea_{};
  RECT speedGraphArea_{};
  RECT processListArea_{};
  RECT dialBarArea_{};
};

// A plain container window that passes its children's notifications on to
// the top-level window.
HWND MakeContainer(HWND parent, RECT area, DWORD exStyle);

}  // namespace tallyra::ui::win32
