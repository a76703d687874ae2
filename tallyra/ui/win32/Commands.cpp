/*
 * Holds the fixed texts for the window's commands: a caption, a hint and a shortcut label for each
 * id, with empty strings where none applies. TextOf looks up one id, and CommandTexts exposes the
 * whole table in its declared order.
 */
#include "tallyra/ui/win32/Commands.h"

#include <algorithm>
#include <array>

namespace tallyra::ui::win32 {
namespace {

constexpr std::array kTexts = {
    CommandText{kCmdShowMainWindow, "显示主窗口", "", ""},
    CommandText{kCmdExit, "退出...", "退出...", "Ctrl+X"},
    CommandText{kCmdShowLinkInfo, "网络连接", "查看网络连接的详细信息", "Ctrl+Alt+L"},
    CommandText{kCmdShowNetState, "网络状态", "显示网络状态及网络速度", "Ctrl+Alt+N"},
    CommandText{kCmdShowHistory, "上网记录", "上网历史记录", "Ctrl+Alt+H"},
    CommandText{kCmdShowProcessList, "进程管理", "进程管理", "Ctrl+Alt+P"},
    CommandText{kCmdShowTaskPlan, "任务计划", "安排自动执行的操作", "Ctrl+Alt+A"},
    CommandText{kCmdHideTrayIcon, "隐藏图标", "呼出热键为Alt+F1", ""},
    CommandText{kCmdSilencePopups, "禁止弹出式提示框", "", ""},
    CommandText{kCmdAlwaysOnTop, "总在最上方", "", ""},
    CommandText{kCmdViewToday, "今日上网记录", "今日上网记录", ""},
    CommandText{kCmdViewMonth, "本月上网记录", "本月上网记录", ""},
    CommandText{kCmdViewYear, "今年上网记录", "今年上网记录", ""},
    CommandText{kCmdViewAll, "全部上网记录", "全部上网记录", ""},
    CommandText{kCmdSyncTime, "与时间服务器同步", "与Internet时间服务器同步", "Ctrl+T"},
};

}  // namespace

std::span<const CommandText> CommandTexts() { return kTexts; }

const CommandText& TextOf(UINT id) {
  // Searches by id through the projection on CommandText::id. An unknown id falls back to the
  // first entry, the show-main-window text, instead of failing.
  auto found = std::ranges::find(kTexts, id, &CommandText::id);
  return found != kTexts.end() ? *found : kTexts.front();
}

}  // namespace tallyra::ui::win32
