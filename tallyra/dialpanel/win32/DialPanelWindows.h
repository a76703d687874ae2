#pragma once
// The dial-up panel's views on the main window: the connection bar, the
// tray menu's "可用连接" submenu, the main window's message box and event
// log, and the details dialog. The main window places the bar and passes
// on the commands of the submenu's items.

#include <windows.h>

#include <string>
#include <vector>

#include "tallyra/core/ErrorReporter.h"
#include "tallyra/core/MessageView.h"
#include "tallyra/dialpanel/DialPanel.h"
#include "tallyra/dialpanel/DialPanelView.h"
#include "tallyra/dialpanel/win32/DialBar.h"

namespace tallyra::dialpanel::win32 {

// Commands of the submenu's items: the first, then one per entry.
inline constexpr UINT kFirstEntryCommand = 0x7C00;
inline constexpr UINT kEntryCommandCount = 0x100;

struct DialPanelWindowsPorts {
  HWND owner;                   // the main window
  core::MessageView& messages;  // its skinned message box
  // Its event log (AddEventLine) and default error display.
  core::ErrorView& errors;
};

class DialPanelWindows final : public DialPanelView {
 public:
  explicit DialPanelWindows(DialPanelWindowsPorts ports);

  // The logic the bar and the submenu report to.
  void Bind(DialPanel& panel) { panel_ = &panel; }
  void CreateBar(HWND page, RECT area, HFONT font);
  // The tray menu's "可用连接" submenu, whose items are the entries.
  void SetEntryMenu(HMENU parent, int position);
  void SetEntryMenuEnabled(bool enabled);
  void SetActionEnabled(core::Action action, bool enabled);
  void ShowConnectButton(bool visible) { bar_.ShowConnectButton(visible); }
  void ShowViewButton(bool visible) { bar_.ShowViewButton(visible); }
  // Session handling selects the connected entry.
  void SelectEntry(int index);
  // True when `command` is one of the submenu's items; it is then carried out.
  bool RunEntryCommand(UINT command);

  // DialPanelView
  core::MessageResult ShowMessage(core::MessageType type, core::MessageButtons buttons,
                                  std::string_view text) override;
  void ShowEntries(const std::vector<std::string>& names) override;
  void ShowSelection(int index) override { bar_.ShowSelection(index); }
  void AddEventLine(std::string_view text) override { errors_.AddEventLine(text); }
  void RunDetailsDialog(DetailsDialog& dialog) override;

  const DialBar& Bar() const { return bar_; }

 private:
  void UpdateEntryMenuState();

  HWND owner_;
  HFONT font_ = nullptr;
  core::MessageView& messages_;
  core::ErrorView& errors_;
  core::ErrorReporter errorReporter_{errors_};
  DialPanel* panel_ = nullptr;
  DialBar bar_;
  HMENU menuParent_ = nullptr;
  int menuPosition_ = -1;
  bool entryMenuEnabled_ = true;
  bool hasEntries_ = false;
};

}  // namespace tallyra::dialpanel::win32
