/*
 * Holds the fixed table of main-window actions and answers lookups over it. Each row carries an
 * action's caption, hint, shortcut text as menus show it, check behaviour and enabled flag.
 * ActionTable hands out the whole table, while InfoOf and ActionOfId search it front to back, so
 * the first row of an action wins. ParseShortcut turns shortcut text into modifier flags plus
 * either a letter or digit key or a function key number; an empty shortcut text parses to nothing.
 */
#include "tallyra/core/ActionTable.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tallyra::core {
namespace {

using enum CheckKind;
using A = Action;

// Names for the last field of each row, enabled: a kNotBuilt row is shown grey and does nothing.
constexpr bool kLive = true;
constexpr bool kNotBuilt = false;

// The element type and count are deduced from the rows, and their order is the order ActionTable
// yields them in.
constexpr std::array kTable = {
    ActionInfo{A::ShowLinkInfo, "网络连接", "查看网络连接的详细信息", "Ctrl+Alt+L", None, kLive},
    ActionInfo{A::ShowNetworkState, "网络状态", "显示网络状态及网络速度", "Ctrl+Alt+N", None,
               kLive},
    ActionInfo{A::ShowHistory, "上网记录", "上网历史记录", "Ctrl+Alt+H", None, kLive},
    ActionInfo{A::ShowProcessList, "进程管理", "进程管理", "Ctrl+Alt+P", None, kLive},
    ActionInfo{A::ShowTaskPlan, "任务计划", "安排自动执行的操作", "Ctrl+Alt+A", None, kLive},

    // Ctrl+X goes to the file menu's "退出...", which asks first while
    // online, as the menu item showing the key promises; the exit sequence
    // itself runs from the close request and the end of the session.
    ActionInfo{A::StopProgram, "退出", "", "", None, kLive},
    ActionInfo{A::Exit, "退出...", "退出...", "Ctrl+X", None, kLive},
    ActionInfo{A::ShowMainWindow, "显示主窗口", "", "", None, kLive},
    ActionInfo{A::Options, "选项", "选项", "Ctrl+O", None, kLive},
    ActionInfo{A::About, "关于...", "关于...", "", None, kLive},
    ActionInfo{A::CheckForUpdate, "检查新版本...", "", "", None, kLive},
    ActionInfo{A::Help, "帮助", "", "", None, kLive},
    ActionInfo{A::VisitHomePage, "访问Quorvex", "", "", None, kLive},
    ActionInfo{A::MailSupport, "&Email", "", "", None, kLive},

    ActionInfo{A::SyncTime, "与时间服务器同步", "与Internet时间服务器同步", "Ctrl+T", None, kLive},
    ActionInfo{A::RestartSessionCount, "当前计时清零", "", "", None, kLive},
    ActionInfo{A::SaveEventLog, "保存日志", "", "Ctrl+S", None, kLive},

    ActionInfo{A::LoadSkin, "载入皮肤...", "", "Ctrl+L", None, kLive},
    ActionInfo{A::ClearSkin, "清除皮肤(&C)", "", "", None, kLive},
    ActionInfo{A::LoadBuiltInSkin, "载入默认界面(&D)", "", "", None, kLive},

    ActionInfo{A::AlwaysOnTop, "总在最上方", "", "", Toggle, kLive},
    ActionInfo{A::HideTrayIcon, "隐藏图标", "呼出热键为Alt+F1", "", Toggle, kLive},
    ActionInfo{A::SilencePopups, "禁止弹出式提示框", "", "", Toggle, kLive},

    ActionInfo{A::Connect, "连接(&C)", "连接", "", None, kLive},
    ActionInfo{A::Disconnect, "断开(&D)", "断开", "", None, kLive},
    ActionInfo{A::AddDialEntry, "新建连接", "", "", None, kLive},
    ActionInfo{A::EditDialEntry, "编辑当前连接", "", "", None, kLive},
    ActionInfo{A::ViewDialEntry, "查看当前连接", "查看当前连接", "", None, kLive},
    ActionInfo{A::RefreshDialEntry, "刷新当前连接", "", "", None, kLive},
    ActionInfo{A::RefreshDialEntries, "刷新连接列表", "", "", None, kLive},
    // In no menu and without effect; the settings enable it in dial-up mode.
    ActionInfo{A::HangUp, "断开网络连接", "", "", None, kNotBuilt},

    ActionInfo{A::ViewToday, "今日上网记录", "", "", None, kLive},
    ActionInfo{A::ViewThisMonth, "本月上网记录", "", "", None, kLive},
    ActionInfo{A::ViewThisYear, "今年上网记录", "", "", None, kLive},
    ActionInfo{A::ViewAll, "全部上网记录", "", "", None, kLive},

    ActionInfo{A::RefreshConnections, "刷新连接列表", "", "F5", None, kLive},
    ActionInfo{A::AutoRefreshEverySecond, "每隔一秒", "", "", OneOfSet, kLive},
    ActionInfo{A::AutoRefreshEveryThreeSeconds, "每隔三秒", "", "", OneOfSet, kLive},
    ActionInfo{A::AutoRefreshEveryFiveSeconds, "每隔五秒", "", "", OneOfSet, kLive},

    ActionInfo{A::CloseBrowsers, "&Kill IE", "关闭所有IE窗口", "", None, kLive},
    ActionInfo{A::OpenFavoritesManager, "收藏夹管理", "收藏夹管理", "", None, kLive},
    ActionInfo{A::BlockAds, "普通", "拦截所有弹出窗口", "", Toggle, kLive},
    ActionInfo{A::AdvancedAdBlocking, "智能", "智能判断", "", Toggle, kLive},
    ActionInfo{A::BlockUrls, "拦截网址", "拦截网址", "", Toggle, kLive},
    ActionInfo{A::PlaySound, "允许声音提示", "拦截成功后声音提示", "", Toggle, kLive},
    ActionInfo{A::AdBlockingMenu, "屏蔽广告", "屏蔽广告", "", None, kLive},

    ActionInfo{A::RestoreStartPage, "恢复IE起始页(&S)", "", "", None, kLive},
    ActionInfo{A::RestoreContextMenu, "恢复IE右键菜单(&M)", "", "", None, kLive},
    ActionInfo{A::RestoreTitle, "恢复IE标题栏(&R)", "", "", None, kLive},
    ActionInfo{A::RestoreRightButton, "恢复鼠标右键功能(&C)", "", "", None, kLive},
    ActionInfo{A::ClearVisitedAddresses, "清空访问记录", "", "", None, kLive},
    ActionInfo{A::LockRegistry, "锁定注册表", "", "", Toggle, kLive},

    ActionInfo{A::ViewBrowsingHistory, "查看IE访问历史", "", "", None, kLive},
    ActionInfo{A::SaveBrowsingHistory, "保存IE访问记录", "", "", None, kLive},
};

// Reads "F" plus a decimal number from 1 to 24: "F5" gives 5, while "F", "F0", "F25" and "F5x"
// give nothing.
std::optional<int> FunctionKeyNumber(std::string_view text) {
  if (text.size() < 2 || text.front() != 'F') return std::nullopt;
  int number = 0;
  // from_chars stops at the first non-digit, so the end check refuses trailing text such as the x
  // in "F5x".
  auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), number);
  if (error != std::errc{} || end != text.data() + text.size() || number < 1 || number > 24)
    return std::nullopt;
  return number;
}

}  // namespace

std::span<const ActionInfo> ActionTable() { return kTable; }

const ActionInfo& InfoOf(Action action) {
  // Returned for an action with no row: empty texts, not enabled, and StopProgram as its action,
  // which a caller comparing the action will see.
  static constexpr ActionInfo kMissing{Action::StopProgram, "", "", "", None, kNotBuilt};
  auto found = std::ranges::find(kTable, action, &ActionInfo::action);
  return found != kTable.end() ? *found : kMissing;
}

// Accepts a raw number only when some row's action converts to it; any other number gives nothing.
std::optional<Action> ActionOfId(unsigned id) {
  auto found = std::ranges::find_if(
      kTable, [id](const ActionInfo& info) { return static_cast<unsigned>(info.action) == id; });
  if (found == kTable.end()) return std::nullopt;
  return found->action;
}

// Each piece before a '+' must be Ctrl, Alt or Shift, in any order and with exactly that case; the
// piece after the last '+' is the key. "Ctrl+Alt+L" sets control and alt with key 'L'.
std::optional<Shortcut> ParseShortcut(std::string_view text) {
  Shortcut shortcut;
  while (true) {
    const auto plus = text.find('+');
    if (plus == std::string_view::npos) break;
    // An empty piece, as in "+A" or "Ctrl++", matches no modifier and refuses the text.
    const std::string_view modifier = text.substr(0, plus);
    if (modifier == "Ctrl")
      shortcut.control = true;
    else if (modifier == "Alt")
      shortcut.alt = true;
    else if (modifier == "Shift")
      shortcut.shift = true;
    else
      return std::nullopt;
    text.remove_prefix(plus + 1);
  }
  // Function keys are tried first, so "F5" is not refused for its length; a lone "F" fails here
  // and becomes the letter key 'F' below.
  if (auto number = FunctionKeyNumber(text)) {
    shortcut.functionKey = *number;
    return shortcut;
  }
  if (text.size() != 1) return std::nullopt;
  const char key = text.front();
  // Lowercase letters and punctuation are refused; an empty key, as in "Ctrl+", already failed the
  // length check.
  if ((key < 'A' || key > 'Z') && (key < '0' || key > '9')) return std::nullopt;
  shortcut.key = key;
  return shortcut;
}

}  // namespace tallyra::core
