/*
 * Builds the usage lines of the connect and disconnect notices from the month's allowance, the
 * month's earlier use and the length of the closed session.
 */
#include "tallyra/core/SessionNotice.h"

#include "tallyra/core/Formatters.h"

namespace tallyra::core {

std::string UsageNotice(const UsageFigures& usage, bool online) {
  const std::int64_t allowance = usage.allowanceSeconds;
  const std::int64_t base = usage.monthBaseSeconds;
  std::string text = "当前包月限时" + std::to_string(allowance / 3600) + "小时\r\n";
  if (online) {
    if (base > 0) text += "您已使用" + FormatDuration(base) + "\r\n";
  } else {
    text += "本次使用" + FormatDuration(usage.sessionSeconds) + "\r\n";
  }
  // Overtime appears only when use exceeds the allowance; equal figures fall to the
  // time-still-available line.
  if (allowance < base)
    text += "超时" + FormatDuration(base - allowance) + "！";
  else
    text += "本月还有" + FormatDuration(allowance - base) + "可用";
  return text;
}

}  // namespace tallyra::core
