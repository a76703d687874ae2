/*
 * Reads the allowance plan from the texts of Tallyra.ini's [Options]. ReadPlanTexts fetches each
 * key's raw text, giving nullopt when the key is absent, and ReadPlan parses those texts into a
 * TrafficPlan. An absent key quietly keeps its default. A value that cannot be read, or lies out
 * of range, also takes its default, and Reader adds an event-log line about it to the reading.
 */
#include "tallyra/allowance/PlanSettings.h"

#include <iterator>
#include <string_view>

#include "tallyra/allowance/PlanKeys.h"
#include "tallyra/core/SettingsKeys.h"

namespace tallyra::allowance {
namespace {

// No ini value holds a line break, so this fallback marks an absent key.
constexpr std::string_view kAbsent = "\n";
// Any correction fits: a month's counted traffic never nears 2^62 bytes.
constexpr std::int64_t kLowestAdjust = -(std::int64_t{1} << 62);

// Why a value was refused; it picks the reason wording of the log line.
enum class Fault { None, Unreadable, OutOfRange };

// An empty text also counts as blank.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == text.npos; }

// Collects the event-log line of each value that falls back to its default,
// worded as the other keys of Tallyra.ini word theirs.
class Reader {
 public:
  explicit Reader(std::vector<std::string>& lines) : lines_(lines) {}

  // A decimal number within [lowest, highest].
  std::int64_t Number(const std::optional<std::string>& text, std::string_view key,
                      std::int64_t fallback, std::int64_t lowest, std::int64_t highest) {
    if (!text) return fallback;
    const auto value = ParseDecimal(*text);
    // A text that ParseDecimal cannot read is Unreadable; a number beyond either bound is
    // OutOfRange.
    const Fault fault = !value                                ? Fault::Unreadable
                        : *value < lowest || *value > highest ? Fault::OutOfRange
                                                              : Fault::None;
    if (fault == Fault::None) return *value;
    Refuse(key, *text, fault, std::to_string(fallback));
    return fallback;
  }

  // Percent levels, comma-separated, strictly ascending, each 1..99.
  std::vector<int> Levels(const std::optional<std::string>& text) {
    const std::vector<int> fallback(std::begin(ini::kDefaultHintLevels),
                                    std::end(ini::kDefaultHintLevels));
    if (!text) return fallback;
    std::vector<int> levels;
    Fault fault = Fault::None;
    std::string_view rest = *text;
    // Each pass takes the text up to the next comma, and parsing stops at the first fault. "80,95"
    // gives 80 and then 95. "95,80" is Unreadable because it is not ascending, "80," is Unreadable
    // because nothing follows the comma, and "0" is OutOfRange. A blank value gives no levels and
    // no log line.
    while (fault == Fault::None && !IsBlank(rest)) {
      const auto comma = rest.find(',');
      const auto value = ParseDecimal(rest.substr(0, comma));
      const bool more = comma != rest.npos;
      rest = more ? rest.substr(comma + 1) : std::string_view();
      if (!value || (!levels.empty() && *value <= levels.back()) || (more && IsBlank(rest)))
        fault = Fault::Unreadable;
      else if (*value < 1 || *value > 99)
        fault = Fault::OutOfRange;
      else
        levels.push_back(static_cast<int>(*value));
    }
    if (fault == Fault::None) return levels;
    Refuse(ini::kTrafficHint, *text, fault, std::string(ini::kDefaultTrafficHint));
    return fallback;
  }

 private:
  void Refuse(std::string_view key, std::string_view text, Fault fault,
              const std::string& fallback) {
    const std::string_view reason = fault == Fault::Unreadable ? "无法识别" : "超出范围";
    lines_.push_back("Tallyra.ini中的" + std::string(key) + "=" + std::string(text) +
                     std::string(reason) + "，改用默认值" + fallback);
  }

  std::vector<std::string>& lines_;
};

std::optional<std::string> Stored(const IniFile& file, std::string_view key) {
  std::string text = file.ReadString(core::ini::kOptions, key, kAbsent);
  if (text == kAbsent) return std::nullopt;
  return text;
}

}  // namespace

PlanReading ReadPlan(const PlanTexts& texts) {
  PlanReading reading;
  Reader read(reading.logLines);
  TrafficPlan& plan = reading.plan;
  // The limit is bounded in megabytes before it is multiplied, so the product is at most 2^30 ×
  // 2^20 = 2^50 bytes and fits in 64 bits.
  plan.limitBytes = read.Number(texts.trafficLimit, ini::kTrafficLimit, ini::kDefaultTrafficLimit,
                                0, ini::kMostTrafficLimit) *
                    ini::kMegabyte;
  // Only 0 or 1 is accepted before the cast to TrafficCount.
  plan.count = static_cast<TrafficCount>(
      read.Number(texts.trafficCount, ini::kTrafficCount, ini::kDefaultTrafficCount, 0, 1));
  plan.hintLevels = read.Levels(texts.trafficHint);
  // The correction may be negative; the bounds are ±2^62 bytes.
  plan.adjustBytes = read.Number(texts.trafficAdjust, ini::kTrafficAdjust,
                                 ini::kDefaultTrafficAdjust, kLowestAdjust, -kLowestAdjust);
  // Read as the number 0 or 1; the default false enters Number as 0.
  plan.hangUpAtLimit =
      read.Number(texts.hangUpAtLimit, ini::kHangUpAtLimit, ini::kDefaultHangUpAtLimit, 0, 1) != 0;
  return reading;
}

PlanTexts ReadPlanTexts(const IniFile& file) {
  // Each key is looked up on its own, and an absent key becomes nullopt, which leaves ReadPlan to
  // use its default without a log line.
  return {
      .trafficLimit = Stored(file, ini::kTrafficLimit),
      .trafficCount = Stored(file, ini::kTrafficCount),
      .trafficHint = Stored(file, ini::kTrafficHint),
      .trafficAdjust = Stored(file, ini::kTrafficAdjust),
      .hangUpAtLimit = Stored(file, ini::kHangUpAtLimit),
  };
}

}  // namespace tallyra::allowance
