#pragma once
// Every command of the main window: the actions its menus, toolbar, tray
// menu, system menu, page buttons and shortcut keys refer to. The values
// are the window's command identifiers; they never change, so other
// components can bind to them (add new ones, never renumber).

#include <cstdint>

namespace tallyra::core {

enum class Action : std::uint16_t {
  // Page switching, in page order.
  ShowLinkInfo = 100,
  ShowNetworkState = 101,
  ShowHistory = 102,
  ShowProcessList = 103,
  ShowTaskPlan = 104,

  // The exit sequence itself, and "退出...", the exit command of the tray
  // menu, the system menu, the file menu and the toolbar, which asks first.
  StopProgram = 110,
  Exit = 111,
  // The tray menu's default item.
  ShowMainWindow = 112,
  Options = 113,
  About = 114,
  CheckForUpdate = 115,
  Help = 116,
  VisitHomePage = 117,
  MailSupport = 118,

  SyncTime = 120,
  RestartSessionCount = 121,
  SaveEventLog = 122,

  LoadSkin = 130,
  ClearSkin = 131,
  LoadBuiltInSkin = 132,

  AlwaysOnTop = 140,
  HideTrayIcon = 141,
  SilencePopups = 142,

  Connect = 150,
  Disconnect = 151,
  AddDialEntry = 152,
  EditDialEntry = 153,
  ViewDialEntry = 154,
  RefreshDialEntry = 155,
  RefreshDialEntries = 156,
  HangUp = 157,

  ViewToday = 160,
  ViewThisMonth = 161,
  ViewThisYear = 162,
  ViewAll = 163,

  RefreshConnections = 170,
  AutoRefreshEverySecond = 171,
  AutoRefreshEveryThreeSeconds = 172,
  AutoRefreshEveryFiveSeconds = 173,

  CloseBrowsers = 180,
  OpenFavoritesManager = 181,
  BlockAds = 182,
  AdvancedAdBlocking = 183,
  BlockUrls = 184,
  PlaySound = 185,
  // The toolbar's "屏蔽广告" drop-down button: the window opens its menu
  // (the two ad-blocking actions); it has no handler of its own.
  AdBlockingMenu = 186,

  RestoreStartPage = 190,
  RestoreContextMenu = 191,
  RestoreTitle = 192,
  RestoreRightButton = 193,
  ClearVisitedAddresses = 194,
  LockRegistry = 195,

  ViewBrowsingHistory = 200,
  SaveBrowsingHistory = 201,
};

inline constexpr int kPageCount = 5;

inline constexpr Action PageAction(int page) {
  return static_cast<Action>(static_cast<int>(Action::ShowLinkInfo) + page);
}

}  // namespace tallyra::core
