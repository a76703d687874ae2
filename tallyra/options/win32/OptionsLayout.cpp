/*
 * Describes every control of the options dialog as one constant table, built by small constexpr
 * helpers that fill in each entry's page, kind, caption, 96-dpi box and id. Each helper derives
 * the id from a base constant plus the enum value, so the table stays in step with TextField,
 * CheckBox and OptionsButton. OptionsControls hands the table out as a span, and the table's order
 * is the order of creation and so the tab order.
 */
#include "tallyra/options/win32/OptionsLayout.h"

#include <array>

namespace tallyra::options::win32 {
namespace {

using F = TextField;
using C = options::CheckBox;
using enum OptionsPage;
using enum ControlKind;
using B = OptionsButton;

// Vertical step between the three numeric rows of the Parameters page: with kFieldsTop at 176 the
// edits sit at 176, 206 and 236, each 24 high, leaving 6 pixels between rows.
constexpr int kRow = 30;

// Check boxes span the full 388-pixel page width and are 22 high; the id is kFirstCheckBoxId plus
// the box's enum value, so a box with value 2 gets 302.
constexpr ControlSpec Check(OptionsPage page, std::string_view text, int top, C box) {
  return {page, CheckBox, text, RECT{0, top, 388, top + 22},
          kFirstCheckBoxId + static_cast<int>(box)};
}
// Labels get id -1, so nothing finds them by id; they exist for their caption and, where it holds
// a mnemonic, to pass focus on to the control created after them.
constexpr ControlSpec Text(OptionsPage page, std::string_view text, RECT box) {
  return {page, Label, text, box, -1};
}
// Kind defaults to an editable field; the path fields pass ReadOnlyField and sit beside the
// buttons that change them.
constexpr ControlSpec Edit(OptionsPage page, F field, RECT box, ControlKind kind = Field) {
  return {page, kind, "", box, kFirstFieldId + static_cast<int>(field)};
}
constexpr ControlSpec Push(OptionsPage page, std::string_view text, RECT box, int id,
                           std::string_view hint = {}) {
  return {page, Button, text, box, id, hint};
}
// Same sum as ButtonId in the header, but constexpr so it can be used while the table is built.
constexpr int Id(B button) { return kFirstButtonId + static_cast<int>(button); }

// Top of the numeric rows, below the six check boxes, the last of which ends at 130 + 22 = 152.
constexpr int kFieldsTop = 176;

// Within a row each label sits 3 pixels below the top of its 24-high edit, centring the 20-high
// caption on it. Both labels of a row precede its edit, and the one with the mnemonic comes last,
// directly before the edit, even though it is drawn to the right. The combo box's 160-pixel height
// includes its drop-down list. The Browser page's four restore buttons get no caption from this
// table.
constexpr auto kControls = std::to_array<ControlSpec>({
    Check(Parameters, "开机自动运行Tallyra(&A)", 0, C::Autostart),
    Check(Parameters, "启用计时功能(&G)", 26, C::Metering),
    Check(Parameters, "禁止弹出式提示框(&S)", 52, C::SilencePopups),
    Check(Parameters, "最小化时隐藏图标(&H)", 78, C::HideIcon),
    Check(Parameters, "禁止修改注册表(&L)", 104, C::RegistryLock),
    Check(Parameters, "连接时自动同步时间(&D)", 130, C::AutoSyncTime),
    Text(Parameters, "自动保存时间间隔：", RECT{0, kFieldsTop + 3, 130, kFieldsTop + 23}),
    Text(Parameters, "秒(&M)", RECT{212, kFieldsTop + 3, 300, kFieldsTop + 23}),
    Edit(Parameters, F::SaveInterval, RECT{134, kFieldsTop, 206, kFieldsTop + 24}),
    Text(Parameters, "保留最近的", RECT{0, kFieldsTop + kRow + 3, 130, kFieldsTop + kRow + 23}),
    Text(Parameters, "条事件(&E)", RECT{212, kFieldsTop + kRow + 3, 300, kFieldsTop + kRow + 23}),
    Edit(Parameters, F::MaxEvent, RECT{134, kFieldsTop + kRow, 206, kFieldsTop + kRow + 24}),
    Text(Parameters, "保留最近的",
         RECT{0, kFieldsTop + 2 * kRow + 3, 130, kFieldsTop + 2 * kRow + 23}),
    Text(Parameters, "条网址(&U)",
         RECT{212, kFieldsTop + 2 * kRow + 3, 300, kFieldsTop + 2 * kRow + 23}),
    Edit(Parameters, F::MaxUrl, RECT{134, kFieldsTop + 2 * kRow, 206, kFieldsTop + 2 * kRow + 24}),

    Text(StartupProgram, "启动程序：", RECT{0, 0, 300, 20}),
    Edit(StartupProgram, F::StartupProgram, RECT{0, 24, 276, 48}, ReadOnlyField),
    Push(StartupProgram, "打开", RECT{282, 24, 334, 48}, kChooseProgramId, "改变程序路径"),
    Push(StartupProgram, "清除", RECT{338, 24, 388, 48}, kClearProgramId, "清除"),
    Check(StartupProgram, "允许运行启动程序(&R)", 60, C::AllowStartupProgram),

    Text(ConnectionType, "上网类型：", RECT{0, 73, 80, 93}),
    {ConnectionType, ComboBox, "", RECT{84, 70, 388, 230}, kConnectionTypeId},

    Text(Billing, "ISP计费系统每月", RECT{0, 73, 112, 93}),
    Edit(Billing, F::BillingDay, RECT{114, 70, 160, 94}),
    Text(Billing, "号结帐，包月限时", RECT{164, 73, 286, 93}),
    Edit(Billing, F::Allowance, RECT{288, 70, 340, 94}),
    Text(Billing, "小时。", RECT{344, 73, 388, 93}),
    Text(Billing, "已用", RECT{0, 109, 34, 129}),
    Edit(Billing, F::UsedTime, RECT{36, 106, 160, 130}),
    Text(Billing, "秒", RECT{164, 109, 200, 129}),

    Text(Warning, "超时", RECT{0, 3, 34, 23}),
    Text(Warning, "分钟前提示(&I)", RECT{104, 3, 260, 23}),
    Edit(Warning, F::WarningLead, RECT{36, 0, 98, 24}),

    Text(TrafficPlan, "每月流量限额(&T)", RECT{0, 73, 130, 93}),
    Edit(TrafficPlan, F::TrafficLimit, RECT{134, 70, 230, 94}),
    Text(TrafficPlan, "MB（0表示不限）", RECT{236, 73, 388, 93}),
    Check(TrafficPlan, "只计接收的流量，不计发送(&R)", 102, C::ReceivedOnly),
    Text(TrafficPlan, "用到百分之(&W)", RECT{0, 139, 130, 159}),
    Edit(TrafficPlan, F::TrafficHint, RECT{134, 136, 230, 160}),
    Text(TrafficPlan, "时提示（如80,95）", RECT{236, 139, 388, 159}),
    Text(TrafficPlan, "本月已用流量(MB)(&U)", RECT{0, 175, 130, 195}),
    Edit(TrafficPlan, F::ProviderFigure, RECT{134, 172, 230, 196}),
    Text(TrafficPlan, "按电信部门的数字", RECT{236, 175, 388, 195}),
    Check(TrafficPlan, "限额用完时断开拨号连接(&D)", 208, C::HangUpAtLimit),

    Text(Browser, "工具栏背景：", RECT{0, 0, 300, 20}),
    Edit(Browser, F::ToolbarPicture, RECT{0, 24, 276, 48}, ReadOnlyField),
    Push(Browser, "打开", RECT{282, 24, 334, 48}, kChoosePictureId, "改变背景图"),
    Push(Browser, "清除", RECT{338, 24, 388, 48}, kClearPictureId, "清除"),
    Push(Browser, "", RECT{0, 68, 200, 96}, Id(B::RestoreStartPage)),
    Push(Browser, "", RECT{0, 102, 200, 130}, Id(B::RestoreTitle)),
    Push(Browser, "", RECT{0, 136, 200, 164}, Id(B::RestoreContextMenu)),
    Push(Browser, "", RECT{0, 170, 200, 198}, Id(B::RestoreRightButton)),

    Text(Blacklist, "关键字：", RECT{0, 73, 70, 93}),
    Edit(Blacklist, F::Keyword, RECT{72, 70, 262, 94}),
    Push(Blacklist, "插入(&I)", RECT{268, 70, 326, 94}, Id(B::InsertKeyword)),
    Push(Blacklist, "删除(&D)", RECT{330, 70, 388, 94}, Id(B::DeleteKeyword)),
    {Blacklist, ListBox, "", RECT{0, 102, 388, 330}, kKeywordListId},

    Text(TimeServers, "时间服务器：", RECT{0, 73, 90, 93}),
    Edit(TimeServers, F::TimeServer, RECT{92, 70, 262, 94}),
    Push(TimeServers, "添加(&I)", RECT{268, 70, 326, 94}, Id(B::AddServer)),
    Push(TimeServers, "删除(&D)", RECT{330, 70, 388, 94}, Id(B::DeleteServer)),
    {TimeServers, CheckList, "", RECT{0, 102, 388, 330}, kServerListId},
});

}  // namespace

// The span views storage with static lifetime, so callers may keep it.
std::span<const ControlSpec> OptionsControls() { return kControls; }

}  // namespace tallyra::options::win32
