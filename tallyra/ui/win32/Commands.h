#pragma once
// Command identifiers of the main window's menus, toolbar, tray menu and
// keyboard shortcuts, with their captions and hints.

#include <windows.h>

#include <span>
#include <string_view>

namespace tallyra::ui::win32 {

enum Command : UINT {
  kCmdShowMainWindow = 1000,
  // The exit command carried by the tray menu, the system menu, the file
  // menu (Ctrl+X) and the toolbar.
  kCmdExit,
  kCmdShowLinkInfo,  // the five page commands are consecutive, in page order
  kCmdShowNetState,
  kCmdShowHistory,
  kCmdShowProcessList,
  kCmdShowTaskPlan,
  kCmdHideTrayIcon,
  kCmdSilencePopups,
  kCmdAlwaysOnTop,
  kCmdViewToday,  // the four records-viewer commands
  kCmdViewMonth,
  kCmdViewYear,
  kCmdViewAll,
  kCmdSyncTime,
};

inline constexpr int kPageCount = 5;

inline constexpr UINT PageCommand(int page) { return kCmdShowLinkInfo + page; }

// System menu items need identifiers below 0xF000 with the low four bits clear.
inline constexpr UINT kSysCmdExit = 0x0100;
inline constexpr UINT kSysCmdAlwaysOnTop = 0x0110;

struct CommandText {
  UINT id;
  std::string_view caption;
  std::string_view hint;
  std::string_view shortcut;  // as shown in menus
};

std::span<const CommandText> CommandTexts();
const CommandText& TextOf(UINT id);

}  // namespace tallyra::ui::win32
