#pragma once
// The dialog's tree, pages, page headers and texts as data.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "tallyra/core/Action.h"
#include "tallyra/options/OptionsForm.h"

namespace tallyra::options {

enum class OptionsPage {
  Parameters,      // 参数
  StartupProgram,  // 启动程序
  ConnectionType,  // 上网类型
  Billing,         // 包月设定
  Warning,         // 报警设置
  Browser,         // IE高级设置
  Blacklist,       // 网址黑名单
  TimeServers,     // 时间服务器
  TrafficPlan,     // 流量限额
};
inline constexpr int kPageCount = 9;

struct TreeNode {
  std::string_view text;
  std::optional<OptionsPage> page;  // none for a group node
  int level;                        // 0 top, 1 under the group above
};

// In display order; selecting a node shows the page of the same caption.
std::span<const TreeNode> OptionsTree();
std::string_view PageCaption(OptionsPage page);

struct PageHeader {
  std::string_view title;
  std::string_view explanation;
};
// The bold title and its explanation above a page, where it has one.
std::optional<PageHeader> HeaderOf(OptionsPage page);

// The page that holds a text field.
OptionsPage PageOf(TextField field);

// The connection types, indexed by Mode.
inline constexpr std::array<std::string_view, 4> kConnectionTypes = {
    "自动判断", "拨号/ADSL虚拨/无线", "ADSL路由器/有线通/光纤/局域网", "未知类型"};

// The browser page's buttons run these main-window commands.
inline constexpr std::array<core::Action, 4> kRepairActions = {
    core::Action::RestoreStartPage, core::Action::RestoreTitle, core::Action::RestoreContextMenu,
    core::Action::RestoreRightButton};

namespace text {
inline constexpr std::string_view kCaption = "选项";
inline constexpr std::string_view kNotWholeNumber = "请重新输入一个整数！";
inline constexpr std::string_view kBadDay = "日期输入错误！";
inline constexpr std::string_view kDuplicateKeyword = "这个关键字已经输入过了。";
inline constexpr std::string_view kDuplicateServer = "该服务器已存在。";
inline constexpr std::string_view kUsedTimeOnline = "当前网络在线不能更改这个值";
inline constexpr std::string_view kBadTrafficLimit =
    "流量限额请输入0到1073741824之间的整数（单位MB，0表示不限流量）。";
inline constexpr std::string_view kBadTrafficHint =
    "流量报警请输入1到99之间由小到大的百分数，用逗号分开，如80,95；留空表示只在用完时提示。";
inline constexpr std::string_view kBadProviderFigure =
    "本月已用流量请输入一个不小于0的数（单位MB，可带小数），如1536.5。";
inline constexpr std::string_view kChooseTitle = "选择";
inline constexpr std::string_view kProgramFilter = "应用程序(*.exe)|*.exe";
inline constexpr std::string_view kBitmapFilter = "位图(*.bmp)|*.bmp";
}  // namespace text

}  // namespace tallyra::options
