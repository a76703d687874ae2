#include "tallyra/core/UsageAlerts.h"

namespace tallyra::core {

AlertStep NextAlert(int alertState, std::int32_t allowanceSeconds, std::int32_t monthSeconds,
                    std::int32_t warnSeconds) {
  const std::int64_t remaining = std::int64_t{allowanceSeconds} - monthSeconds;
  AlertStep step{alertState, {}, {}};
  if (alertState == 0 && remaining <= warnSeconds) {
    step.alertState = 1;
    // A run that starts with nothing left skips the warning; the overtime
    // notice follows as soon as the month goes over.
    if (remaining > 0) {
      step.alertText = "还有" + std::to_string(remaining / 60) + "分钟就要超时了！";
      step.logLine = step.alertText;
    }
  } else if (alertState == 1 && monthSeconds > allowanceSeconds) {
    step.alertState = 2;
    step.alertText = "本月限定的" + std::to_string(allowanceSeconds / 3600) +
                     "小时已经用完，您目前正在超时使用中。";
    step.logLine = "超时使用中！";
  }
  return step;
}

}  // namespace tallyra::core
