/*
 * Holds the captions, choices and messages of the task plan page. The enums' values double as
 * indexes: a clicked condition item is cast to TaskCondition and a clicked action item to
 * TaskAction, and those values index the caption arrays.
 */
#pragma once
// What the task plan page lists and says.

#include <array>
#include <cstdint>
#include <string_view>

namespace tallyra::tasks {

enum class TaskCondition { Time = 0, Traffic = 1 };
// The first three values equal MachineAction's, because TaskRunner casts one to the other.
enum class TaskAction { ShutDown = 0, Restart = 1, HangUp = 2, Message = 3, NotificationPopup = 4 };

inline constexpr std::array<std::string_view, 2> kConditionCaptions = {"若当前时间等于设定时间",
                                                                       "若网络使用带宽发生变化"};
inline constexpr std::array<std::string_view, 5> kActionCaptions = {
    "关闭计算机", "重新启动计算机", "断开网络连接", "弹出普通提示窗口", "弹出MSN样式提示窗口"};

struct DurationChoice {
  std::string_view caption;
  std::uint32_t cycles;  // sampling cycles of 500 ms
};
// Each minute is 120 cycles, two per second: 1 minute is 60 × 2 = 120, and 1 hour is 3600 × 2 =
// 7200.
inline constexpr std::array<DurationChoice, 11> kDurations = {{{"1分钟", 120},
                                                               {"2分钟", 240},
                                                               {"3分钟", 360},
                                                               {"5分钟", 600},
                                                               {"10分钟", 1200},
                                                               {"15分钟", 1800},
                                                               {"20分钟", 2400},
                                                               {"25分钟", 3000},
                                                               {"30分钟", 3600},
                                                               {"45分钟", 5400},
                                                               {"1小时", 7200}}};

// Index 0 watches the sent traffic, 1 the received.
inline constexpr std::array<std::string_view, 2> kDirectionCaptions = {"发送速度", "接收速度"};
// Index 0 is below the threshold, 1 above.
inline constexpr std::array<std::string_view, 2> kComparisonCaptions = {"小于", "大于"};
// The upper bound OnThresholdChanged clamps to; in bytes it is 10238976, well inside a uint32.
inline constexpr int kMaxThresholdKilobytes = 9999;

inline constexpr std::string_view kDateError = "日期设置有误！";
inline constexpr std::string_view kTimeError = "时间设置有误！";
inline constexpr std::string_view kMessageTitle = "提示消息";
inline constexpr std::string_view kMessagePrompt = "请输入提示内容：";
inline constexpr std::string_view kAlertTitle = "任务计划提示";

}  // namespace tallyra::tasks
