/*
 * Describes the menu bar, the tray menu, the system-menu additions and the toolbar as constexpr
 * tables of MenuEntry and ToolbarEntry. A submenu holds a span over another array, so each child
 * array is defined above the arrays that use it. Having static storage, each array stays valid for
 * the program's life, and the four accessors at the end hand out spans over them. One array can
 * appear in several places: the ad-blocking pair is a submenu, a tray submenu and a toolbar
 * drop-down.
 */
#include "tallyra/core/MenuLayout.h"

#include <array>

namespace tallyra::core {
namespace {

using A = Action;

// Class template argument deduction sizes each array from its entries, so adding an entry needs no
// change to a count.
constexpr std::array kDialEntries = {
    Command(A::AddDialEntry),       Separator(),
    Command(A::ViewDialEntry),      Command(A::EditDialEntry),
    Command(A::RefreshDialEntry),   Separator(),
    Command(A::RefreshDialEntries),
};

// An entry given a second argument is shown under that text instead of its action's caption.
constexpr std::array kFile = {
    Submenu("网络连接", kDialEntries),
    Command(A::Disconnect, "断开网络连接"),
    Separator(),
    Command(A::LoadSkin),
    Command(A::ClearSkin),
    Command(A::LoadBuiltInSkin),
    Separator(),
    Command(A::SaveEventLog),
    Command(A::SaveBrowsingHistory),
    Separator(),
    Command(A::Exit),
};

constexpr std::array kView = {
    Command(A::ShowLinkInfo),
    Separator(),
    Command(A::ShowNetworkState),
    Separator(),
    Command(A::ShowHistory, "简明上网记录"),
    Command(A::ViewToday),
    Command(A::ViewThisMonth),
    Command(A::ViewThisYear),
    Command(A::ViewAll),
    Separator(),
    Command(A::ShowProcessList),
    Separator(),
    Command(A::ShowTaskPlan),
    Separator(),
    Command(A::ViewBrowsingHistory, "IE访问历史"),
};

// Shared by the browser submenu, the tray menu and the toolbar drop-down, so a change here shows
// in all three.
constexpr std::array kAdBlocking = {Command(A::BlockAds), Command(A::AdvancedAdBlocking)};

constexpr std::array kInternetExplorer = {
    Command(A::CloseBrowsers),
    Command(A::OpenFavoritesManager),
    Separator(),
    Submenu("屏蔽广告", kAdBlocking),
    Command(A::BlockUrls),
    Command(A::PlaySound),
    Separator(),
    Command(A::RestoreStartPage),
    Command(A::RestoreContextMenu),
    Command(A::RestoreTitle),
    Command(A::RestoreRightButton),
    Command(A::ClearVisitedAddresses),
};

constexpr std::array kAutoRefresh = {
    Command(A::AutoRefreshEverySecond),
    Command(A::AutoRefreshEveryThreeSeconds),
    Command(A::AutoRefreshEveryFiveSeconds),
};

constexpr std::array kNetworkState = {
    Command(A::RefreshConnections),
    Submenu("自动刷新", kAutoRefresh),
};

constexpr std::array kTools = {
    Command(A::RestartSessionCount),
    Command(A::SyncTime),
    Separator(),
    Submenu("Internet Explorer", kInternetExplorer),
    Submenu("网络状态", kNetworkState),
    Command(A::LockRegistry),
    Separator(),
    Command(A::HideTrayIcon),
    Command(A::SilencePopups),
    Separator(),
    Command(A::Options),
};

constexpr std::array kHelp = {
    Command(A::Help),           Separator(),
    Command(A::CheckForUpdate), Separator(),
    Command(A::VisitHomePage),  Command(A::MailSupport),
    Command(A::About),
};

// The & in each caption marks the letter that opens that menu from the keyboard.
constexpr std::array kMainMenu = {
    Submenu("文件(&F)", kFile),
    Submenu("查看(&V)", kView),
    Submenu("工具(&T)", kTools),
    Submenu("帮助(&H)", kHelp),
};

// Filled with the dial-up entries when the dial-up panel is built.
constexpr std::span<const MenuEntry> kNoEntries;

// The entries built with MenuEntry directly need both their own text and no shortcut, which no
// helper offers. The dial-up submenu starts with no items.
constexpr std::array kTray = {
    CommandWithoutKey(A::ShowMainWindow),
    Separator(),
    CommandWithoutKey(A::ViewToday),
    MenuEntry{MenuEntry::Kind::Command, A::ViewThisMonth, "本月上网详细记录", {}, false},
    Separator(),
    Submenu(kEntryMenuCaption, kNoEntries),
    MenuEntry{MenuEntry::Kind::Command, A::Disconnect, "断开网络连接", {}, false},
    Separator(),
    CommandWithoutKey(A::BlockUrls),
    Submenu("拦截广告", kAdBlocking),
    CommandWithoutKey(A::ViewBrowsingHistory),
    Separator(),
    CommandWithoutKey(A::CheckForUpdate),
    Separator(),
    CommandWithoutKey(A::About),
    Separator(),
    CommandWithoutKey(A::Exit),
};

// Separators at both ends set the additions apart from the system menu's own items.
constexpr std::array kSystemMenu = {
    Separator(), CommandWithoutKey(A::About),       CommandWithoutKey(A::Exit),
    Separator(), CommandWithoutKey(A::AlwaysOnTop), Separator(),
};

// Only AdBlockingMenu has a drop-down; the others have an empty span and are plain buttons.
constexpr std::array kToolbar = {
    ToolbarEntry{A::CloseBrowsers, {}}, ToolbarEntry{A::AdBlockingMenu, kAdBlocking},
    ToolbarEntry{A::BlockUrls, {}},     ToolbarEntry{A::OpenFavoritesManager, {}},
    ToolbarEntry{A::Options, {}},       ToolbarEntry{A::About, {}},
    ToolbarEntry{A::Exit, {}},
};

}  // namespace

// Each span covers a static array, so it stays valid wherever the caller keeps it.
std::span<const MenuEntry> MainMenu() { return kMainMenu; }
std::span<const MenuEntry> TrayMenu() { return kTray; }
std::span<const MenuEntry> SystemMenuAdditions() { return kSystemMenu; }
std::span<const ToolbarEntry> ToolbarLayout() { return kToolbar; }

}  // namespace tallyra::core
