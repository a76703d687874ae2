/*
 * Holds the options dialog's tree, page captions, page headers and field-to-page map as constant
 * data and lookups. The tree is a fixed array read by index, and the lookups are linear scans or
 * switches with no state.
 */
#include "tallyra/options/OptionPages.h"

namespace tallyra::options {
namespace {

using enum OptionsPage;

// A node's index here is the index the presenter receives when the user selects it. Group nodes
// carry no page, so selecting one shows nothing new. Each of the nine pages appears exactly once.
constexpr std::array<TreeNode, 11> kTree = {{
    {"普通设置", std::nullopt, 0},
    {"参数", Parameters, 1},
    {"启动程序", StartupProgram, 1},
    {"计时设置", std::nullopt, 0},
    {"上网类型", ConnectionType, 1},
    {"包月设定", Billing, 1},
    {"报警设置", Warning, 1},
    {"流量限额", TrafficPlan, 1},
    {"IE高级设置", Browser, 0},
    {"网址黑名单", Blacklist, 0},
    {"时间服务器", TimeServers, 0},
}};

}  // namespace

std::span<const TreeNode> OptionsTree() { return kTree; }

// The first node whose page equals `page` supplies the caption; group nodes never match. An empty
// view comes back only when no node holds the page.
std::string_view PageCaption(OptionsPage page) {
  for (const TreeNode& node : kTree)
    if (node.page == page) return node.text;
  return {};
}

// Only five pages have a header; every other page gets nullopt and shows no title line.
std::optional<PageHeader> HeaderOf(OptionsPage page) {
  switch (page) {
    case ConnectionType:
      return PageHeader{"上网类型选择", "如果计时器不能正常工作时，请根据您的情况修改上网类型。"};
    case Billing:
      return PageHeader{
          "包月设定", "请咨询当地电信部门(默认的21号表示该ISP计费系统每月21日零点开始新一轮计时)"};
    case Blacklist:
      return PageHeader{"网址黑名单", "根据关键字拦截IE中不请自来的页面。"};
    case TimeServers:
      return PageHeader{"Internet时间服务器维护", "Tallyra将到指定的服务器上获取精确时间。"};
    case TrafficPlan:
      return PageHeader{
          "流量限额",
          "每个结帐月可用的流量(1MB=1048576字节)。本月已用流量与电信部门的数字不同时，"
          "可在断线时改为对方的数字。"};
    default:
      return std::nullopt;
  }
}

// Every TextField has a case, so the return after the switch is reached only by a value outside
// the enumerators.
OptionsPage PageOf(TextField field) {
  switch (field) {
    case TextField::SaveInterval:
    case TextField::MaxEvent:
    case TextField::MaxUrl:
      return Parameters;
    case TextField::StartupProgram:
      return StartupProgram;
    case TextField::BillingDay:
    case TextField::Allowance:
    case TextField::UsedTime:
      return Billing;
    case TextField::WarningLead:
      return Warning;
    case TextField::ToolbarPicture:
      return Browser;
    case TextField::Keyword:
      return Blacklist;
    case TextField::TimeServer:
      return TimeServers;
    case TextField::TrafficLimit:
    case TextField::TrafficHint:
    case TextField::ProviderFigure:
      return TrafficPlan;
  }
  return Parameters;
}

}  // namespace tallyra::options
