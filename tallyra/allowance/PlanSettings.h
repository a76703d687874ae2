#pragma once
// The allowance plan's settings: read from their texts in Tallyra.ini, each
// value that cannot be used replaced by its default and named in one
// event-log line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/IniFile.h"

namespace tallyra::allowance {

// What counts against the traffic allowance.
enum class TrafficCount { ReceivedAndSent = 0, ReceivedOnly = 1 };

struct TrafficPlan {
  std::int64_t limitBytes = 0;  // TrafficLimit in bytes; 0: no traffic allowance
  TrafficCount count = TrafficCount::ReceivedAndSent;
  std::vector<int> hintLevels{80, 95};  // percent, ascending, each 1..99
  std::int64_t adjustBytes = 0;         // TrafficAdjust
  bool hangUpAtLimit = false;

  bool HasLimit() const { return limitBytes > 0; }
};

// The stored texts; nullopt where the key is absent.
struct PlanTexts {
  std::optional<std::string> trafficLimit = std::nullopt;
  std::optional<std::string> trafficCount = std::nullopt;
  std::optional<std::string> trafficHint = std::nullopt;
  std::optional<std::string> trafficAdjust = std::nullopt;
  std::optional<std::string> hangUpAtLimit = std::nullopt;
};

struct PlanReading {
  TrafficPlan plan;
  std::vector<std::string> logLines;  // one for each value replaced by its default
};

// An empty TrafficHint means no warning levels, only the notice at 100 %.
PlanReading ReadPlan(const PlanTexts& texts);

// The texts as Tallyra.ini holds them now.
PlanTexts ReadPlanTexts(const IniFile& file);

}  // namespace tallyra::allowance
