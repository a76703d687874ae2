/*
 * Decides which traffic warning, if any, one counting step gives, keeping across steps the highest
 * level already warned and whether the used-up notice was given this month.
 */
#include "tallyra/allowance/TrafficLadder.h"

#include "tallyra/allowance/TrafficUse.h"
#include "tallyra/core/Formatters.h"

namespace tallyra::allowance {
namespace {

std::string Bytes(std::int64_t bytes) { return core::FormatBytes(static_cast<double>(bytes)); }

}  // namespace

LadderStep TrafficLadder::Step(std::int64_t used, const TrafficPlan& plan) {
  if (!plan.HasLimit()) return {};
  const std::int64_t limit = plan.limitBytes;
  if (used >= limit) {
    if (usedUpAnnounced_) return {};
    usedUpAnnounced_ = true;
    // 100 lies above every hint level (1..99), so no lower level is warned after the used-up
    // notice this month.
    warnedLevel_ = 100;
    return {"本月流量限额" + Bytes(limit) + "已经用完，您目前正在超额使用中。", "流量超额使用中！",
            true};
  }
  const std::int64_t percent = UsedPercent(used, limit);
  int due = 0;
  // Keeps the highest level due: with levels {80, 95}, nothing warned and 97 %, only 95 is warned
  // and 80 is never shown.
  for (const int level : plan.hintLevels)
    if (level <= percent && level > warnedLevel_) due = level;
  if (due == 0) return {};
  warnedLevel_ = due;
  std::string text =
      "本月流量已用" + std::to_string(percent) + "%（" + Bytes(used) + " / " + Bytes(limit) + "）";
  return {text, text, false};
}

}  // namespace tallyra::allowance
